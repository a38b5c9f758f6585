#include "tools/screen_pictures/svg_screen.h"

#include <gtest/gtest.h>

namespace osv::pictures {
namespace {

bool has(const std::string& svg, const std::string& part) { return svg.find(part) != std::string::npos; }

TEST(SvgScreen, CellsColoursGlyphsBlinkAndCursor) {
    Screen screen;
    screen.setColour(15, 1);
    screen.clear();
    screen.locate(2, 3);
    screen.setColour(14, 4);
    screen.print("A<\xC9\xCD");  // A, <, the double-line corner and rule
    screen.setColour(15 + 16, 2);
    screen.print("B");
    screen.setColour(7, 6);
    screen.print("\xB1");
    screen.locate(3, 1);
    screen.setColour(7, 1);
    screen.print("\x85\x9c");  // à and £ as their Unicode glyphs
    screen.locate(25, 80, true, 6, 7);

    const std::string svg = svgOfScreen(screen, "a & b");
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\""));
    EXPECT_TRUE(has(svg, "<title>a &amp; b</title>"));
    // Row 2: blue up to column 2, then red under the four characters, green, brown, blue again.
    EXPECT_TRUE(has(svg, "<rect x=\"0\" y=\"20\" width=\"20\" height=\"20\" fill=\"#0000aa\"/>"));
    EXPECT_TRUE(has(svg, "<rect x=\"20\" y=\"20\" width=\"40\" height=\"20\" fill=\"#aa0000\"/>"));
    EXPECT_TRUE(has(svg, "<rect x=\"60\" y=\"20\" width=\"10\" height=\"20\" fill=\"#00aa00\"/>"));
    EXPECT_TRUE(has(svg, "<rect x=\"70\" y=\"20\" width=\"10\" height=\"20\" fill=\"#aa5500\"/>"));
    EXPECT_TRUE(has(svg, "<rect x=\"80\" y=\"20\" width=\"720\" height=\"20\" fill=\"#0000aa\"/>"));
    // Each glyph on its cell, XML escaped; frames as lines that turn their corners.
    EXPECT_TRUE(has(svg, "<text x=\"20 30\" y=\"36\" fill=\"#ffff55\">A&lt;</text>"));
    EXPECT_TRUE(has(svg, "<path d=\"M50 28H43M50 32H47M43 40V28M47 40V32\" stroke=\"#ffff55\"/>"));
    EXPECT_TRUE(has(svg, "<path d=\"M60 28H55M60 32H55M50 28H55M50 32H55\" stroke=\"#ffff55\"/>"));
    EXPECT_TRUE(has(svg, "<text x=\"0 10\" y=\"56\" fill=\"#aaaaaa\">\u00e0\u00a3</text>"));
    // Blink: the bright white B is drawn and framed with a dashed mark.
    EXPECT_TRUE(has(svg, "<text x=\"60\" y=\"36\" fill=\"#ffffff\">B</text>"));
    EXPECT_TRUE(has(svg, "<rect x=\"61\" y=\"21\" width=\"8\" height=\"18\" fill=\"none\" stroke=\"#ffffff\""));
    EXPECT_EQ(svg.find("stroke-dasharray"), svg.rfind("stroke-dasharray"));  // one blinking run only
    // The shade is a half-covering rectangle in the foreground colour.
    EXPECT_TRUE(has(svg, "<rect x=\"70\" y=\"20\" width=\"10\" height=\"20\" fill=\"#aaaaaa\" fill-opacity=\"0.5\"/>"));
    // The underline cursor: scan lines 6 and 7 of the last cell.
    EXPECT_TRUE(has(svg, "<rect x=\"790\" y=\"495\" width=\"10\" height=\"5\" fill=\"#ffffff\"/>"));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace osv::pictures
