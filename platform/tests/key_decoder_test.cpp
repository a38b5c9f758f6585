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
        {"ESC then a letter", "\x1bS", {"\x1b", "S"}},
        {"two ESCs", "\x1b\x1b", {"\x1b", "\x1b"}},
        {"unknown CSI swallowed", "a\x1b[1;5Ab", {"a", "b"}},
        {"unknown linux form swallowed", "\x1b[[Zx", {"x"}},
        {"unknown SS3 swallowed", "\x1bOzq", {"q"}},
        {"incomplete sequence after the delay", "\x1b[", {"\x1b", "["}},
        {"backspace forms", std::string("\x7f\x08", 2), {"\x08", "\x08"}},
        {"enter forms and tab", "\r\n\t", {"\r", "\r", "\t"}},
        {"plain text, no upper-casing", "s1 Z", {"s", "1", " ", "Z"}},
        {"UTF-8 accented letters", "\xc3\xa0\xc3\xa9\xc3\xb9", {"\x85", "\x82", "\x97"}},
        {"UTF-8 box drawing", "\xe2\x94\x8c", {"\xda"}},
        {"unmappable character dropped", "x\xe2\x82\xacy", {"x", "y"}},
        {"overlong encoding dropped", "\xc0\xaf" "a", {"a"}},
        {"broken character, next byte kept", "\xc3" "a", {"a"}},
        {"incomplete character dropped at the delay", "\xe2\x94", {}},
        {"Ctrl-@ is NUL + 3", std::string(1, '\0'), {ext(3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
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
