/*
 * Checks the drawing helpers: drawFramedBox's edges, colours, shadow, and the cursor and colour
 * state it leaves behind. It also checks shadeCell on a single cell, both programs' panels drawn
 * by drawShadedPanel, and the sounds recorded for a click, a refusal and a confirmation. Every
 * test starts from a white-on-blue screen, so untouched cells can be told from drawn ones by their
 * colour.
 */
#include <gtest/gtest.h>

#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "screen_toolkit/tests/toolkit_fixtures.h"

namespace osv::testing {
namespace {

// A screen as the programs leave it before drawing a box: white on blue, with some text.
Screen blueScreenWithText(int row, int column, const std::string& text) {
    Screen screen;
    screen.setColour(colour::white, colour::blue);
    screen.clear();
    screen.locate(row, column);
    screen.print(text);
    return screen;
}

// The box {top 15, left 32, inner width 14, inner rows 1, colour 11} is 16 columns wide (14 plus
// two edges) and three rows high. Its background is 13 - 11 = 2.
TEST(FramedBox, OutputChoiceBoxHasItsEdgesAndShadow) {
    Screen screen = blueScreenWithText(18, 40, "Q");
    drawFramedBox(screen, {15, 32, 14, 1, 11});

    EXPECT_EQ(screen.text(15, 32, 16), cp437("┌──────────────┐")) << dumpScreen(screen, 14, 19);
    EXPECT_EQ(screen.text(16, 32, 16), cp437("│              │"));
    EXPECT_EQ(screen.text(17, 32, 16), cp437("└──────────────┘"));
    for (int row = 15; row <= 17; ++row) EXPECT_TRUE(runHasColour(screen, row, 32, 16, 15, 2)) << row;

    // Shadow: column 48 on rows 16 and 17, row 18 from column 33 to 48; not right of the top corner.
    EXPECT_TRUE(runHasColour(screen, 16, 48, 1, 8, 0));
    EXPECT_TRUE(runHasColour(screen, 17, 48, 1, 8, 0));
    EXPECT_TRUE(runHasColour(screen, 18, 33, 16, 8, 0));
    EXPECT_TRUE(runHasColour(screen, 15, 48, 1, 15, 1));
    EXPECT_TRUE(runHasColour(screen, 18, 32, 1, 15, 1));
    EXPECT_TRUE(runHasColour(screen, 18, 49, 1, 15, 1));
    EXPECT_TRUE(runHasColour(screen, 19, 33, 16, 15, 1));
    // The shadow dims what lies under it: the letter stays, blanks stay blanks.
    EXPECT_EQ(screen.text(18, 33, 16), "       Q        ");

    // The cursor is left hidden, just past the end of the shadow row, with the shadow's colours
    // 8/0 still current.
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorRow(), 18);
    EXPECT_EQ(screen.cursorColumn(), 49);
    EXPECT_EQ(screen.foreground(), 8);
    EXPECT_EQ(screen.background(), 0);
}

TEST(FramedBox, BoxWithoutInnerRowsHasOnlyItsTwoEdges) {
    Screen screen = blueScreenWithText(1, 1, "");
    // With zero inner rows and width 3, only two five-column edges are drawn. Colour 8 gives
    // background 13 - 8 = 5.
    drawFramedBox(screen, {10, 5, 3, 0, 8});
    EXPECT_EQ(screen.text(10, 5, 5), cp437("┌───┐"));
    EXPECT_EQ(screen.text(11, 5, 5), cp437("└───┘"));
    EXPECT_TRUE(runHasColour(screen, 10, 5, 5, 15, 5));
    EXPECT_TRUE(runHasColour(screen, 11, 10, 1, 8, 0));
    EXPECT_TRUE(runHasColour(screen, 12, 6, 5, 8, 0));
    EXPECT_TRUE(runHasColour(screen, 10, 10, 1, 15, 1));
    EXPECT_TRUE(runHasColour(screen, 13, 5, 7, 15, 1));
}

TEST(FramedBox, BoxColourNumberZeroShowsMagenta) {
    Screen screen = blueScreenWithText(1, 1, "");
    // With colour 0 the expected background is 5: 13 shows as 5, as in the list tests. The outer
    // box is 41 columns (39 + 2) on rows 7-18 (10 inner rows + 2), with its shadow row at 19.
    drawFramedBox(screen, {7, 20, 39, 10, 0});
    for (int row = 7; row <= 18; ++row) EXPECT_TRUE(runHasColour(screen, row, 20, 41, 15, 5)) << row;
    EXPECT_TRUE(runHasColour(screen, 19, 21, 41, 8, 0));
}

TEST(FramedBox, ShadingKeepsTheCharacterAndIsIdempotent) {
    Screen screen = blueScreenWithText(4, 10, "A");
    screen.locate(4, 10);
    // shadeCell recolours the cell under the cursor to 8/0, keeps its character and moves the
    // cursor one column on. A second call changes nothing.
    shadeCell(screen);
    EXPECT_EQ(screen.charAt(4, 10), 'A');
    EXPECT_EQ(colourAt(screen, 4, 10), "8/0");
    EXPECT_EQ(screen.cursorColumn(), 11);
    screen.locate(4, 10);
    shadeCell(screen);
    EXPECT_EQ(screen.charAt(4, 10), 'A');
    EXPECT_EQ(colourAt(screen, 4, 10), "8/0");
}

// The three fill bytes of a program's panel: one for row 3, one for rows 4-19 and one for row 20.
struct PanelCase {
    const char* program;
    char top, body, bottom;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.program << " program's panel"; }

class ShadedPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ShadedPanel, RowsAreStaggeredRunsOfSeventySixCharacters) {
    const PanelCase& c = GetParam();
    Screen screen = blueScreenWithText(1, 1, "");
    drawShadedPanel(screen, c.top, c.body, c.bottom);
    for (int row = 3; row <= 20; ++row) {
        // Odd rows from 5 to 19 are indented two columns. For example, row 5 fills columns 4-79,
        // while row 4 fills 2-77.
        const int start = (row >= 5 && row <= 19 && row % 2 == 1) ? 4 : 2;
        const char expected = row == 3 ? c.top : row == 20 ? c.bottom : c.body;
        EXPECT_EQ(screen.text(row, start, 76), std::string(76, expected)) << "row " << row;
        EXPECT_TRUE(runHasColour(screen, row, start, 76, 7, 6)) << "row " << row;
        // Outside the run: the ground is untouched, column 80 included.
        for (int column : {1, start - 1, start + 76, 80}) {
            if (column < 1 || column > 80) continue;
            EXPECT_EQ(screen.charAt(row, column), ' ') << row << "," << column;
            EXPECT_TRUE(runHasColour(screen, row, column, 1, 15, 1)) << row << "," << column;
        }
    }
    EXPECT_TRUE(runHasColour(screen, 2, 1, 80, 15, 1));
    EXPECT_TRUE(runHasColour(screen, 21, 1, 80, 15, 1));
    EXPECT_EQ(screen.foreground(), 7);
    EXPECT_EQ(screen.background(), 6);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ShadedPanel,
                         ::testing::Values(PanelCase{"report", '\xDD', '\xB2', '\xDD'},
                                           PanelCase{"selector", '\xB0', '\xB1', '\xB2'}),
                         [](const auto& info) { return std::string(info.param.program); });

TEST(AudibleSignals, ClickBellAndChime) {
    RecordingSpeaker speaker;
    keyClick(speaker);
    refusalBeep(speaker);
    confirmationChime(speaker);
    using S = RecordingSpeaker::Sound;
    // The three calls together record five sounds, in call order.
    EXPECT_EQ(speaker.sounds, (std::vector<S>{{700, 0.1}, {0, 0}, {1000, 2}, {2000, 2}, {1000, 2}}));
}

}  // namespace
}  // namespace osv::testing
