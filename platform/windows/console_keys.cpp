#include "platform/windows/console_keys.h"

#include <windows.h>

#include "code_page/code_page_437.h"
#include "platform/keyboard.h"

namespace osv::windows {

namespace {

// The scan codes of the keys without a character, by virtual key: alone, with Shift, with
// Ctrl, with Alt (0: the PC gave nothing for that combination).
struct ExtendedKey {
    unsigned virtualKey;
    unsigned char plain, shifted, control, alt;
};

constexpr ExtendedKey extendedKeys[] = {
    {VK_F1, 59, 84, 94, 104},    {VK_F2, 60, 85, 95, 105},    {VK_F3, 61, 86, 96, 106},
    {VK_F4, 62, 87, 97, 107},    {VK_F5, 63, 88, 98, 108},    {VK_F6, 64, 89, 99, 109},
    {VK_F7, 65, 90, 100, 110},   {VK_F8, 66, 91, 101, 111},   {VK_F9, 67, 92, 102, 112},
    {VK_F10, 68, 93, 103, 113},  {VK_F11, 133, 135, 137, 139}, {VK_F12, 134, 136, 138, 140},
    {VK_HOME, 71, 71, 119, 151}, {VK_UP, 72, 72, 141, 152},    {VK_PRIOR, 73, 73, 132, 153},
    {VK_LEFT, 75, 75, 115, 155}, {VK_RIGHT, 77, 77, 116, 157}, {VK_END, 79, 79, 117, 159},
    {VK_DOWN, 80, 80, 145, 160}, {VK_NEXT, 81, 81, 118, 161},  {VK_INSERT, 82, 82, 146, 162},
    {VK_DELETE, 83, 83, 147, 163},
};

// With Alt, the keys of the typewriter block gave their own scan code; the digit row and its
// two neighbours had codes of their own (Alt+1 120 ... Alt+= 131).
constexpr unsigned char altDigitRow[] = {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131};

// A field upper-cases the key it reads as a whole, scan code included, as the old programs did:
// a scan code from "a" to "z" acts there as the key of the upper-case letter's code (Ctrl+Left,
// 115, as Del, 83; Alt+F1, 104, as Up, 72). Only Ctrl and Alt forms of the function and editing
// keys have such codes; the programs use none of them and the terminal gives none, so the
// console drops them too rather than let one act as another key.
bool actsAsAnotherKey(unsigned char scanCode) { return scanCode >= 'a' && scanCode <= 'z'; }

bool isModifierOnly(unsigned virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        case VK_LWIN: case VK_RWIN: case VK_APPS: case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL:
        case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
            return true;
        default:
            return false;
    }
}

bool isKeypadKey(const KeyEvent& event) {
    if (event.virtualKey >= VK_NUMPAD0 && event.virtualKey <= VK_NUMPAD9) return true;
    // The keypad's own navigation keys (NumLock off) are not enhanced keys.
    return !(event.state & ENHANCED_KEY) && event.virtualKey >= VK_PRIOR && event.virtualKey <= VK_DELETE;
}

std::string characterKey(char16_t character) {
    if (auto byte = cp437::fromUnicode(character)) return std::string(1, static_cast<char>(*byte));
    return {};
}

std::string oneKey(const KeyEvent& event) {
    const bool alt = event.state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    const bool control = event.state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    const bool shift = event.state & SHIFT_PRESSED;
    // AltGr is Ctrl and right Alt together: it types the character on the key.
    const bool altGraph = (event.state & RIGHT_ALT_PRESSED) && (event.state & LEFT_CTRL_PRESSED);

    for (const auto& k : extendedKeys) {
        if (k.virtualKey != event.virtualKey) continue;
        // With NumLock on, the keypad types its digit or point.
        if (event.character != 0 && isKeypadKey(event)) return characterKey(event.character);
        // Alt with a keypad key composes a character by its number: nothing until Alt is let go.
        if (alt && isKeypadKey(event)) return {};
        const unsigned char code = alt ? k.alt : control ? k.control : shift ? k.shifted : k.plain;
        return code != 0 && !actsAsAnotherKey(code) ? key::extended(code) : std::string{};
    }
    if (alt && !altGraph) {
        if (event.virtualKey >= VK_NUMPAD0 && event.virtualKey <= VK_NUMPAD9) return {};
        if (event.scanCode >= 2 && event.scanCode <= 13) return key::extended(altDigitRow[event.scanCode - 2]);
        // Letters and the other keys of the typewriter block: their own scan code.
        if (event.scanCode >= 14 && event.scanCode <= 53 && event.scanCode != 29 && event.scanCode != 42)
            return key::extended(static_cast<unsigned char>(event.scanCode));
        if (event.virtualKey == VK_ESCAPE) return key::extended(1);
        return {};
    }
    if (event.virtualKey == VK_TAB && shift && !control) return key::extended(15);
    if (event.character != 0) return characterKey(event.character);
    // Some consoles (Wine's on a terminal) leave out the character of these keys.
    switch (event.virtualKey) {
        case VK_ESCAPE: return std::string(1, key::escape);
        case VK_RETURN: return std::string(1, key::enter);
        case VK_BACK: return std::string(1, key::backspace);
        case VK_TAB: return std::string(1, key::tab);
        default: return {};
    }
}

}  // namespace

std::vector<std::string> keysFromEvent(const KeyEvent& event) {
    std::vector<std::string> keys;
    if (!event.down) {
        // A character composed with Alt and the keypad arrives as Alt is let go.
        if (event.virtualKey == VK_MENU && event.character != 0) {
            std::string k = characterKey(event.character);
            if (!k.empty()) keys.push_back(std::move(k));
        }
        return keys;
    }
    if (isModifierOnly(event.virtualKey)) return keys;
    std::string k = oneKey(event);
    if (k.empty()) return keys;
    for (unsigned i = 0; i < (event.repeat == 0 ? 1 : event.repeat); ++i) keys.push_back(k);
    return keys;
}

}  // namespace osv::windows
