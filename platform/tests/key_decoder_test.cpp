#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace osv {
namespace {

using Keys = std::vector<std::string>;

// Feeds everything, then lets the ESC delay pass: what the program would receive.
Keys decodeAll(KeyDecoder& decoder, const std::string& bytes) {
    Keys keys = decoder.feed(bytes);
    for (auto& k : decoder.flush()) keys.push_back(k);
    return keys;
}

Keys decodeAll(const std::string& bytes) {
    KeyDecoder decoder;
    return decodeAll(decoder, bytes);
}

std::string ext(std::uint8_t scanCode) { return key::extended(scanCode); }

struct Case {
    const char* what;
    std::string bytes;
    Keys keys;
};

TEST(KeyDecoder, TurnsTerminalBytesIntoOldKeys) {
    const std::vector<Case> cases = {
        {"arrows, CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
        {"arrows, SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
        {"Home variants", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {ext(71), ext(71), ext(71), ext(71)}},
        {"End variants", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {ext(79), ext(79), ext(79), ext(79)}},
        {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {ext(73), ext(81), ext(82), ext(83)}},
        {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        {"F1-F4 vt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
        {"F1-F5 linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
        {"lone ESC", "\x1b", {"\x1b"}},
        {"unknown CSI swallowed", "a\x1b[1;5Ab", {"a", "b"}},
        {"unknown linux form swallowed", "\x1b[[Zx", {"x"}},
        {"unknown SS3 swallowed", "\x1bOzq", {"q"}},
        {"incomplete sequence after the delay", "\x1b[1", {}},
        {"backspace forms", std::string("\x7f\x08", 2), {"\x08", "\x08"}},
        {"plain text, no upper-casing", "s1 Z", {"s", "1", " ", "Z"}},
        {"UTF-8 accented letters", "\xc3\xa0\xc3\xa9\xc3\xb9", {"\x85", "\x82", "\x97"}},
        {"UTF-8 box drawing", "\xe2\x94\x8c", {"\xda"}},
        {"unmappable character dropped", "x\xe2\x82\xacy", {"x", "y"}},
        {"overlong encoding dropped", "\xc0\xaf" "a", {"a"}},
        {"broken character, next byte kept", "\xc3" "a", {"a"}},
        {"incomplete character dropped at the delay", "\xe2\x94", {}},
        {"Ctrl-@ is NUL + 3", std::string(1, '\0'), {ext(3)}},
        {"keypad Enter and operators, application mode", "\x1bOM\x1bOo\x1bOj\x1bOm\x1bOk", {"\r", "/", "*", "-", "+"}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
}

// ESC before each character: what a terminal sends for those characters typed with Alt.
std::string withAlt(const std::string& characters) {
    std::string bytes;
    for (char c : characters) bytes += std::string("\x1b") + c;
    return bytes;
}

Keys extendedRun(std::uint8_t first, int count) {
    Keys keys;
    for (int i = 0; i < count; ++i) keys.push_back(ext(static_cast<std::uint8_t>(first + i)));
    return keys;
}

// Alt with a key: the terminal sends ESC and what the key sends alone; the PC keyboard gave
// NUL and the Alt scan code, or nothing at all.
TEST(KeyDecoder, AltKeysAreThePcsExtendedKeys) {
    const std::vector<Case> cases = {
        {"Alt+Q..P", withAlt("qwertyuiop"), extendedRun(16, 10)},
        {"Alt+A..L", withAlt("asdfghjkl"), extendedRun(30, 9)},
        {"Alt+Z..M", withAlt("zxcvbnm"), extendedRun(44, 7)},
        {"Alt+1..0, Alt+- and Alt+=", withAlt("1234567890-="), extendedRun(120, 12)},
        {"Alt with Shift: the same key", withAlt("SX"), {ext(31), ext(45)}},
        {"Alt with Shift or Caps Lock at the alphabet's ends", withAlt("AZaz"), {ext(30), ext(44), ext(30), ext(44)}},
        {"Alt+O alone, after the delay", "\x1bO", {ext(24)}},
        {"ESC O and a letter is SS3: swallowed, not Alt", "\x1bOzq", {"q"}},
        {"Alt+[ gave nothing", "\x1b[", {}},
        {"Alt with punctuation gave nothing", withAlt(",.;/") + "a", {"a"}},
        {"Alt with Enter, Tab, Backspace gave nothing", withAlt("\r\t\x7f") + "b", {"b"}},
        {"Alt with an accented letter gave nothing", "\x1b\xc3\xa0" "c", {"c"}},
        {"Alt+Esc gave nothing", "\x1b\x1b", {}},
        {"Alt with an arrow (ESC ESC [ A) gave nothing", "\x1b\x1b[A" "d", {"d"}},
        {"Alt with a letter, then the letter", withAlt("x") + "x", {ext(45), "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
}

// Control characters are the PC's own: Ctrl+H, Ctrl+I and Ctrl+M are what Backspace, Tab and
// Enter give there too; every other one is its own code (Ctrl+J is 10, never Enter).
TEST(KeyDecoder, ControlCharactersKeepThePcsCodes) {
    for (int c = 1; c < 32; ++c) {
        if (c == 27) continue;
        const std::string byte(1, static_cast<char>(c));
        EXPECT_EQ(decodeAll(byte), Keys{byte}) << "Ctrl+" << static_cast<char>('@' + c);
    }
    EXPECT_EQ(decodeAll("\x7f"), Keys{"\x08"}) << "the Backspace key of most terminals";
    EXPECT_EQ(decodeAll("\r\n"), (Keys{"\r", "\n"}));
}

TEST(KeyDecoder, HoldsBackOnlyWhatMayStillGrow) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    EXPECT_TRUE(decoder.hasPending());
    EXPECT_EQ(decoder.feed("["), Keys{});
    EXPECT_EQ(decoder.feed("1"), Keys{});
    EXPECT_EQ(decoder.feed("5"), Keys{});
    EXPECT_EQ(decoder.feed("~"), Keys{ext(63)});
    EXPECT_FALSE(decoder.hasPending());
    // A key completes without waiting for the delay.
    EXPECT_EQ(decoder.feed("\x1b[A"), Keys{ext(72)});
    EXPECT_EQ(decoder.feed("\xc3"), Keys{});
    EXPECT_EQ(decoder.feed("\xa0"), Keys{"\x85"});
    // ESC and a letter is complete at once; a lone ESC waits for the delay.
    EXPECT_EQ(decoder.feed(withAlt("x")), Keys{ext(45)});
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    EXPECT_EQ(decoder.flush(), Keys{"\x1b"});
}

TEST(KeyDecoder, TakesSequencesFromTheTerminalDescription) {
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.addSequence("\x1b[200z", ext(59)));
    EXPECT_EQ(decodeAll(decoder, "\x1b[200z"), Keys{ext(59)});
    // An added sequence that extends a known one: the shorter is held until it cannot grow.
    EXPECT_TRUE(decoder.addSequence("\x1b[Aq", ext(81)));
    EXPECT_EQ(decodeAll(decoder, "\x1b[Aq"), Keys{ext(81)});
    EXPECT_EQ(decodeAll(decoder, "\x1b[A"), Keys{ext(72)});
    EXPECT_EQ(decodeAll(decoder, "\x1b[Ax"), (Keys{ext(72), "x"}));
    // Only escape sequences: ordinary bytes keep their meaning.
    EXPECT_FALSE(decoder.addSequence("\x7f", ext(83)));
    EXPECT_FALSE(decoder.addSequence("\x1b", ext(83)));
    EXPECT_EQ(decodeAll(decoder, "\x7f"), Keys{"\x08"});
}

}  // namespace
}  // namespace osv
