/*
 * Checks the code page 437 mapping in both directions. Each listed byte must show as its glyph and
 * map back to the same byte; then come the one-way cases and the whole-text conversions.
 */
#include "code_page/code_page_437.h"

#include <gtest/gtest.h>

namespace osv {
namespace {

TEST(CodePage437, GlyphsAndTheWayBack) {
    struct Case {
        std::uint8_t byte;
        char32_t shown;
    };
    // The cases are box-drawing lines, shades, accented letters, the picture for byte 1, byte 0x7F
    // and 0xFF. Each must round-trip exactly.
    const Case cases[] = {
        {0x41, U'A'},      {0xDA, U'\u250C'}, {0xC4, U'\u2500'}, {0xBF, U'\u2510'}, {0xB3, U'\u2502'},
        {0xCD, U'\u2550'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'}, {0xDD, U'\u258C'},
        {0x85, U'\u00E0'}, {0x82, U'\u00E9'}, {0x8A, U'\u00E8'}, {0xF8, U'\u00B0'}, {0x01, U'\u263A'},
        {0x7F, U'\u2302'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::toUnicode(c.byte), c.shown) << int(c.byte);
        EXPECT_EQ(cp437::fromUnicode(c.shown), c.byte) << int(c.byte);
    }
    // NUL shows as a blank; typed control characters stand for themselves.
    EXPECT_EQ(cp437::toUnicode(0x00), U' ');
    EXPECT_EQ(cp437::fromUnicode(U'\r'), 13);
    // The euro sign has no byte here, so fromUnicode gives nothing and fromUtf8 writes '?' in its
    // place, while the accented a becomes 0x85.
    EXPECT_FALSE(cp437::fromUnicode(U'\u20AC'));
    EXPECT_EQ(cp437::toUtf8("\xda\xc4\xbf"), "\u250C\u2500\u2510");
    EXPECT_EQ(cp437::fromUtf8("citt\u00E0 \u20AC"), "citt\x85 ?");
}

}  // namespace
}  // namespace osv
