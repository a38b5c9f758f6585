// Console key events to keys: the PC's scan codes for extended keys and their Shift, Ctrl
// and Alt forms, Alt with the typewriter keys, AltGr characters, keypad composition.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/keyboard.h"
#include "platform/windows/console_keys.h"

namespace osv::windows {
namespace {

// One row of the table. what names the case in a failure message, and event is the console event
// fed in. keys lists the keys expected from the event, in order and one string each; an empty list
// means the event gives no key.
struct Case {
    const char* what;
    KeyEvent event;
    std::vector<std::string> keys;
};

// Shorthands for expected keys: x gives the extended key for a scan code as key::extended builds
// it, and c gives a single plain byte, such as c(13) for Enter.
std::string x(unsigned char scanCode) { return key::extended(scanCode); }
std::string c(char character) { return std::string(1, character); }

// Control-key states the cases combine. The left-hand flags stand in for Alt and Ctrl, except
// where a case names the right Alt or AltGr's pair directly.
constexpr unsigned long alt = LEFT_ALT_PRESSED;
constexpr unsigned long ctrl = LEFT_CTRL_PRESSED;
constexpr unsigned long shift = SHIFT_PRESSED;
constexpr unsigned long enhanced = ENHANCED_KEY;

TEST(ConsoleKeys, EventsGiveTheKeysThePcGave) {
    // As the cases read, each event gives in order: key down, repeat count, virtual key, scan
    // code, UTF-16 character and control-key state. A repeat count of 3 on A expects three a's,
    // and a plain release expects nothing. Derived codes are checked by value: F1 is scan 59,
    // Shift+F1 is expected as 84 and Ctrl+F1 as 94, and Alt+1, scan 2, as 120. The last case is a
    // release of Alt itself carrying the composed character, the only release expected to give a
    // key.
    const Case cases[] = {
        {"letter", {true, 1, 'A', 30, u'a', 0}, {"a"}},
        {"repeated letter", {true, 3, 'A', 30, u'a', 0}, {"a", "a", "a"}},
        {"key released", {false, 1, 'A', 30, u'a', 0}, {}},
        {"shift alone", {true, 1, VK_SHIFT, 42, 0, shift}, {}},
        {"accented letter to code page 437", {true, 1, 0xDE, 40, u'\u00e0', 0}, {"\x85"}},
        {"character code page 437 lacks", {true, 1, 'E', 18, u'\u20ac', 0}, {}},
        {"Enter", {true, 1, VK_RETURN, 28, u'\r', 0}, {c(13)}},
        {"Esc without its character", {true, 1, VK_ESCAPE, 1, 0, 0}, {c(27)}},
        {"Backspace", {true, 1, VK_BACK, 14, u'\b', 0}, {c(8)}},
        {"Ctrl+L", {true, 1, 'L', 38, u'\x0c', ctrl}, {c(12)}},
        {"Shift+Tab", {true, 1, VK_TAB, 15, u'\t', shift}, {x(15)}},
        {"Up (enhanced)", {true, 1, VK_UP, 72, 0, enhanced}, {x(72)}},
        {"keypad Up, NumLock off", {true, 1, VK_UP, 72, 0, 0}, {x(72)}},
        {"Down (enhanced)", {true, 1, VK_DOWN, 80, 0, enhanced}, {x(80)}},
        {"Left (enhanced)", {true, 1, VK_LEFT, 75, 0, enhanced}, {x(75)}},
        {"Right (enhanced)", {true, 1, VK_RIGHT, 77, 0, enhanced}, {x(77)}},
        {"Home (enhanced)", {true, 1, VK_HOME, 71, 0, enhanced}, {x(71)}},
        {"End (enhanced)", {true, 1, VK_END, 79, 0, enhanced}, {x(79)}},
        {"keypad Home, NumLock off", {true, 1, VK_HOME, 71, 0, 0}, {x(71)}},
        {"keypad End, NumLock off", {true, 1, VK_END, 79, 0, 0}, {x(79)}},
        {"keypad Left, NumLock off", {true, 1, VK_LEFT, 75, 0, 0}, {x(75)}},
        {"keypad Right, NumLock off", {true, 1, VK_RIGHT, 77, 0, 0}, {x(77)}},
        {"keypad Down, NumLock off", {true, 1, VK_DOWN, 80, 0, 0}, {x(80)}},
        {"Up with NumLock on still the arrow", {true, 1, VK_UP, 72, 0, enhanced | NUMLOCK_ON}, {x(72)}},
        {"keypad 8, NumLock on", {true, 1, VK_NUMPAD8, 72, u'8', NUMLOCK_ON}, {"8"}},
        {"keypad point, NumLock on", {true, 1, VK_DECIMAL, 83, u'.', NUMLOCK_ON}, {"."}},
        {"Del", {true, 1, VK_DELETE, 83, 0, enhanced}, {x(83)}},
        {"Ins", {true, 1, VK_INSERT, 82, 0, enhanced}, {x(82)}},
        {"PgDn", {true, 1, VK_NEXT, 81, 0, enhanced}, {x(81)}},
        {"F1", {true, 1, VK_F1, 59, 0, 0}, {x(59)}},
        {"F10", {true, 1, VK_F10, 68, 0, 0}, {x(68)}},
        {"Shift+F1", {true, 1, VK_F1, 59, 0, shift}, {x(84)}},
        {"Ctrl+F1", {true, 1, VK_F1, 59, 0, ctrl}, {x(94)}},
        // Codes a field would upper-case into another key's: none given.
        {"Alt+F1, not Up", {true, 1, VK_F1, 59, 0, alt}, {}},
        {"Ctrl+F10, not Home", {true, 1, VK_F10, 68, 0, ctrl}, {}},
        {"Alt+F8, not End", {true, 1, VK_F8, 66, 0, alt}, {}},
        {"Ctrl+Left, not Del", {true, 1, VK_LEFT, 75, 0, ctrl | enhanced}, {}},
        {"Ctrl+Right", {true, 1, VK_RIGHT, 77, 0, ctrl | enhanced}, {}},
        {"Ctrl+Home", {true, 1, VK_HOME, 71, 0, ctrl | enhanced}, {}},
        {"Ctrl+F3 (96, below the letters)", {true, 1, VK_F3, 61, 0, ctrl}, {x(96)}},
        {"Alt+F11 (139, above them)", {true, 1, VK_F11, 87, 0, alt}, {x(139)}},
        {"F12", {true, 1, VK_F12, 88, 0, 0}, {x(134)}},
        {"Ctrl+PgUp", {true, 1, VK_PRIOR, 73, 0, ctrl | enhanced}, {x(132)}},
        {"Alt+X", {true, 1, 'X', 45, u'x', alt}, {x(45)}},
        {"Alt+Q, the typewriter block's first", {true, 1, 'Q', 16, u'q', alt}, {x(16)}},
        {"Alt+M", {true, 1, 'M', 50, u'm', alt}, {x(50)}},
        {"Alt+,", {true, 1, VK_OEM_COMMA, 51, u',', alt}, {x(51)}},
        {"Alt+.", {true, 1, VK_OEM_PERIOD, 52, u'.', alt}, {x(52)}},
        {"Alt+/, its last", {true, 1, VK_OEM_2, 53, u'/', alt}, {x(53)}},
        {"Alt+S from the right Alt", {true, 1, 'S', 31, 0, RIGHT_ALT_PRESSED}, {x(31)}},
        {"Alt+1", {true, 1, '1', 2, u'1', alt}, {x(120)}},
        {"Alt+=", {true, 1, VK_OEM_PLUS, 13, u'=', alt}, {x(131)}},
        {"Alt+Esc", {true, 1, VK_ESCAPE, 1, 0, alt}, {x(1)}},
        {"AltGr types the character", {true, 1, VK_OEM_1, 26, u'[', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED}, {"["}},
        {"Alt with a keypad digit composes", {true, 1, VK_NUMPAD1, 79, 0, alt | NUMLOCK_ON}, {}},
        {"Alt with a keypad key, NumLock off, composes", {true, 1, VK_END, 79, 0, alt}, {}},
        {"composed character as Alt is let go", {false, 1, VK_MENU, 56, u'\u00e8', 0}, {"\x8a"}},
    };
    // The whole vector from keysFromEvent is compared, so a case fails on a missing, extra or
    // reordered key as well as on a wrong one. The message names the case by its what.
    for (const auto& test : cases) EXPECT_EQ(keysFromEvent(test.event), test.keys) << test.what;
}

}  // namespace
}  // namespace osv::windows
