/*
 * Checks how Screen keeps its 80 by 25 grid of cells: cursor movement, wrapping after column 80,
 * scrolling past row 25, how colour numbers map onto cell attributes, locate's optional arguments,
 * clearing and copying between pages, and the version counter. Each test builds its own Screen and
 * reads the results back through text, charAt, attrAt, cell and the helpers colourAt and
 * dumpScreen.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/testing/test_platform.h"

namespace osv {
namespace {

using testing::colourAt;
using testing::dumpScreen;

TEST(Screen, PrintAdvancesAndLineEndGoesToColumnOne) {
    Screen screen;
    // Printing "abc" from column 10 leaves the cursor at column 13. The second argument true then
    // ends the line, taking it to row 4, column 1.
    screen.locate(3, 10);
    screen.print("abc");
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 13);
    screen.print("de", true);
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.text(3, 10, 5), "abcde") << dumpScreen(screen, 3, 4);
}

TEST(Screen, WrapAtColumnEightyWaitsForTheNextCharacter) {
    Screen screen;
    screen.locate(5, 79);
    // x lands at column 79 and y at 80, which leaves the column at 81 on the same row; only the
    // next character, z, wraps to row 6, column 1, and the cursor moves on to column 2.
    screen.print("xy");
    // The cursor stays on the row until something more is written.
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 81);
    screen.print("z");
    EXPECT_EQ(screen.charAt(6, 1), 'z');
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 2);

    // A line end right after column 80 moves down one row, not two.
    screen.locate(8, 80);
    // w fills column 80 and leaves the column at 81. The line end then counts as that pending
    // wrap, so the cursor goes to row 9, not row 10.
    screen.print("w", true);
    EXPECT_EQ(screen.cursorRow(), 9);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, WritingPastRowTwentyFiveScrollsUp) {
    Screen screen;
    screen.setColour(15, 1);
    screen.locate(1, 1);
    screen.print("top");
    screen.locate(2, 1);
    screen.print("second");
    screen.locate(25, 1);
    screen.setColour(14, 4);
    // The line end on row 25 scrolls everything up one row: "top" is lost, "second" reaches row 1,
    // "last" moves to row 24 and the cursor stays on row 25.
    screen.print("last", true);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.text(1, 1, 6), "second") << dumpScreen(screen);
    EXPECT_EQ(screen.text(24, 1, 4), "last");
    // The new bottom row is blank in the current colours.
    EXPECT_EQ(screen.text(25), std::string(80, ' '));
    EXPECT_EQ(colourAt(screen, 25, 1), "14/4");

    // Filling the last cell of the screen and writing one more scrolls too.
    screen.locate(25, 80);
    // A fills the screen's last cell; B wraps past row 25, so the rows scroll and A ends up at
    // (24, 80) with B at (25, 1).
    screen.print("AB");
    EXPECT_EQ(screen.charAt(24, 80), 'A');
    EXPECT_EQ(screen.charAt(25, 1), 'B');
}

TEST(Screen, ColourNumbersAsTheOldDisplayKeptThem) {
    struct Case {
        int foreground, background;
        int shownForeground, shownBackground;
        bool blinking;
    };
    // A foreground of 16 or more shows as that number minus 16 and blinks (31 gives 15, 16 gives
    // 0). A background above 7 keeps only 0 to 7: 13 gives 5, 8 gives 0 and 15 gives 7.
    const Case cases[] = {
        {15, 1, 15, 1, false}, {31, 4, 15, 4, true}, {16, 0, 0, 0, true},
        {8, 13, 8, 5, false},  {7, 8, 7, 0, false},  {14, 15, 14, 7, false},
    };
    for (const auto& c : cases) {
        Screen screen;
        screen.setColour(c.foreground, c.background);
        screen.print("x");
        const auto a = screen.attrAt(1, 1);
        EXPECT_EQ(attribute::foreground(a), c.shownForeground) << c.foreground << " on " << c.background;
        EXPECT_EQ(attribute::background(a), c.shownBackground) << c.foreground << " on " << c.background;
        EXPECT_EQ(attribute::blinking(a), c.blinking) << c.foreground << " on " << c.background;
    }
    Screen screen;
    screen.setColour(2, 3);
    // setForeground and setBackground each change only their own half of the colour.
    screen.setForeground(12);
    EXPECT_EQ(screen.background(), 3);
    screen.setBackground(6);
    EXPECT_EQ(screen.foreground(), 12);
}

TEST(Screen, LocateChangesOnlyWhatIsGiven) {
    Screen screen;
    // The arguments are row, column, cursor visibility, start scan and stop scan; an empty brace
    // leaves that value as it was. For example, the call with only a 1 changes the start scan, and
    // the stop scan stays 7.
    screen.locate(10, 20, false, 7, 7);
    screen.locate({}, 5);
    EXPECT_EQ(screen.cursorRow(), 10);
    EXPECT_EQ(screen.cursorColumn(), 5);
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorStartScan(), 7);
    screen.locate(12, {}, true);
    EXPECT_EQ(screen.cursorRow(), 12);
    EXPECT_EQ(screen.cursorColumn(), 5);
    EXPECT_TRUE(screen.cursorVisible());
    screen.locate({}, {}, {}, 1);
    EXPECT_EQ(screen.cursorStartScan(), 1);
    EXPECT_EQ(screen.cursorStopScan(), 7);
}

TEST(Screen, ClearAndPages) {
    Screen screen;
    screen.setColour(15, 1);
    screen.clear();
    screen.locate(4, 4);
    screen.print("saved");
    // Page 0 is the visible one. Clearing fills it with the current colours and puts the cursor at
    // (1, 1); cell with a third argument of 1 reads page 1, and a page number of 2 throws
    // std::out_of_range.
    screen.copyPage(0, 1);
    screen.setColour(0, 7);
    screen.clear();
    EXPECT_EQ(screen.text(4, 4, 5), "     ");
    EXPECT_EQ(colourAt(screen, 4, 4), "0/7");
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // Clearing touches only the visible page; copying back restores text and colours.
    EXPECT_EQ(screen.cell(4, 4, 1).ch, 's');
    screen.copyPage(1, 0);
    EXPECT_EQ(screen.text(4, 4, 5), "saved");
    EXPECT_EQ(colourAt(screen, 4, 4), "15/1");
    EXPECT_THROW(screen.copyPage(0, 2), std::out_of_range);
}

TEST(Screen, VersionMovesOnEveryChange) {
    Screen screen;
    auto before = screen.version();
    screen.print("a");
    EXPECT_GT(screen.version(), before);
    before = screen.version();
    // Hiding the cursor changes no cell, yet the version still goes up.
    screen.locate({}, {}, false);
    EXPECT_GT(screen.version(), before);
}

}  // namespace
}  // namespace osv
