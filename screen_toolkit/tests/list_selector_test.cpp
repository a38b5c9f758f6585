/*
 * Drives ListSelector::selectFromList through ListRun. ListRun holds a cleared white-on-blue
 * screen, numbered items and a scripted keyboard, and copies the choice into its fields only when
 * one is returned. script() queues key presses, each followed by a check of which items fill the
 * window and which row is highlighted, so every scroll and page step is verified in order. Tests
 * cover long lists that scroll, a list exactly one window high, short and empty lists, leaving
 * without a choice, and the draw-only use that must read no key.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "screen_toolkit/tests/toolkit_fixtures.h"

namespace osv::testing {
namespace {

constexpr int boxBackground = 5;  // 13 - 0 shows as magenta

// "ITEM nn" padded to the box's inner width, items from 1.
std::vector<std::string> numberedItems(int count, int width) {
    // Index 0 is a placeholder so that item n sits at items[n], which is how chosenIndex is
    // compared with list.items.
    std::vector<std::string> items{""};
    for (int i = 1; i <= count; ++i) {
        char text[16];
        // The two-digit number keeps "ITEM nn" at seven characters, exactly what itemOnRow reads
        // back.
        std::snprintf(text, sizeof text, "ITEM %02d", i);
        std::string item(text);
        item.resize(static_cast<std::size_t>(width), ' ');
        items.push_back(item);
    }
    return items;
}

// The archive list's box: left 20, top 7, 10 columns by 10 rows, box colour 0.
struct ListRun {
    // The default height of 10 is the window's row count, and items are padded to 10 to match
    // innerWidth.
    explicit ListRun(int count, std::int16_t height = 10)
        : items(numberedItems(count, 10)), innerHeight(height), itemCount(static_cast<std::int16_t>(count)) {
        screen.setColour(15, 1);
        screen.clear();
    }
    void run() {
        // An empty result leaves chosenText "NONE" and both numbers at -1, which is how the
        // no-choice tests detect that nothing was chosen.
        ListSelector selector(screen, keyboard, items);
        const auto choice = selector.selectFromList({top, left, innerWidth, innerHeight, boxColourBase}, itemCount,
                                                    drawOnly != 0 ? ListUse::drawOnly : ListUse::select);
        if (choice) {
            chosenText = choice->chosenText;
            chosenIndex = choice->chosenIndex;
            chosenRow = choice->chosenRow;
        }
    }
    // Item number shown on a window row (0 when the row holds no item).
    int itemOnRow(int windowRow) const {
        // std::stoi on the two digits after "ITEM ", e.g. "07", gives 7.
        const std::string text = screen.text(top + windowRow, left + 1, 7);
        return text.rfind("ITEM ", 0) == 0 ? std::stoi(text.substr(5)) : 0;
    }
    // The window row whose item is highlighted (white on blue), 0 when none is.
    int highlightedRow() const {
        // Every row that isn't highlighted must still be in the box colours 15/boxBackground, and
        // a second highlighted row fails the test.
        int found = 0;
        for (int r = 1; r <= innerHeight; ++r) {
            if (runHasColour(screen, top + r, left + 1, innerWidth, 15, 1)) {
                EXPECT_EQ(found, 0) << "two highlighted rows\n" << dumpScreen(screen, top, top + innerHeight + 1);
                found = r;
            } else {
                EXPECT_TRUE(runHasColour(screen, top + r, left + 1, innerWidth, 15, boxBackground)) << "row " << r;
            }
        }
        return found;
    }
    // Checks the window shows items first.. on its rows and the highlight stands on item `highlighted`.
    void expectWindow(int first, int highlighted, const std::string& where) const {
        SCOPED_TRACE(where + "\n" + dumpScreen(screen, top, top + innerHeight + 1));
        // Window row r must hold item first + r - 1. Rows past itemCount, in a short list, are not
        // checked here.
        for (int r = 1; r <= innerHeight && r <= itemCount; ++r) EXPECT_EQ(itemOnRow(r), first + r - 1) << "row " << r;
        const int row = highlightedRow();
        EXPECT_EQ(row == 0 ? 0 : itemOnRow(row), highlighted);
        // With a highlight, the cursor is expected just right of the highlighted row's inner area,
        // and the current background is expected at 13.
        if (highlighted != 0) {
            EXPECT_TRUE(screen.cursorVisible());
            EXPECT_EQ(screen.cursorRow(), top + row);
            EXPECT_EQ(screen.cursorColumn(), left + 1 + innerWidth);
            EXPECT_EQ(screen.background(), 13);
        }
    }

    Screen screen;
    ScriptedKeyboard keyboard;
    std::vector<std::string> items;
    // These defaults are the archive list's box. innerHeight and itemCount come from the
    // constructor.
    std::int16_t drawOnly = 0, boxColourBase = 0, left = 20, top = 7, innerWidth = 10, innerHeight, itemCount;
    std::string chosenText = "NONE";
    std::int16_t chosenIndex = -1, chosenRow = -1;
};

// One key, pressed presses times, each press followed by a check for the first item shown and the
// highlighted item.
struct Step {
    std::uint8_t scanCode;
    int presses;
    int firstShown;
    int highlighted;
};

// Queues the steps, checking the window after each key press.
void script(ListRun& list, const std::vector<Step>& steps) {
    for (const Step& step : steps)
        for (int i = 1; i <= step.presses; ++i)
            list.keyboard.press(step.scanCode).then([&list, step, i] {
                list.expectWindow(step.firstShown, step.highlighted,
                                  "scan code " + std::to_string(step.scanCode) + " press " + std::to_string(i));
            });
}

TEST(ListSelectorLongList, StartsWithTheStatusLineAndTheFirstWindowUnhighlighted) {
    ListRun list(25);
    list.keyboard.then([&] {
        // The status line on row 22 is expected in 15/4 for its 57 characters, with the rest of
        // the row blank in 15/1. No item is highlighted and the cursor is hidden until a key
        // arrives.
        EXPECT_EQ(list.screen.text(22), "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA" + std::string(23, ' '));
        EXPECT_TRUE(runHasColour(list.screen, 22, 1, 57, 15, 4));
        EXPECT_TRUE(runHasColour(list.screen, 22, 58, 23, 15, 1));
        list.expectWindow(1, 0, "before any key");
        EXPECT_FALSE(list.screen.cursorVisible());
        EXPECT_EQ(list.screen.text(7, 20, 12), cp437("┌──────────┐"));
        EXPECT_TRUE(runHasColour(list.screen, 19, 21, 12, 8, 0));  // the shadow
    });
    list.keyboard.key("\x1b");
    list.run();
}

// Downs through item 10 only move the highlight. From item 11 on, the window scrolls so the
// highlight stays on the last row, with first shown = i - 9 (item 25 shows 16-25). Ups climb back
// to the top of the window and then scroll. The final Down chooses item 2 on row 7 + 2 = 9.
TEST(ListSelectorLongList, DownAndUpWalkTheWholeListScrollingOneItemAtATime) {
    ListRun list(25);
    std::vector<Step> steps;
    for (int i = 1; i <= 10; ++i) steps.push_back({key::down, 1, 1, i});
    for (int i = 11; i <= 25; ++i) steps.push_back({key::down, 1, i - 9, i});
    steps.push_back({key::down, 2, 16, 25});  // the last item: Down changes nothing
    for (int i = 24; i >= 16; --i) steps.push_back({key::up, 1, 16, i});
    for (int i = 15; i >= 1; --i) steps.push_back({key::up, 1, i, i});
    steps.push_back({key::up, 2, 1, 1});  // the first item: Up changes nothing
    script(list, steps);
    list.keyboard.press(key::down).key("\r");
    list.run();
    EXPECT_EQ(list.chosenIndex, 2);
    EXPECT_EQ(list.chosenRow, 9);
    EXPECT_EQ(list.chosenText, list.items[2]);
}

TEST(ListSelectorLongList, PageKeysMoveAWindowAtATime) {
    ListRun list(25);
    // In every expected PageDown result the highlight ends on the window's last row, and in every
    // PageUp result on its first row, with the window clamped to items 16-25 or 1-10 at the ends.
    script(list, {{key::down, 1, 1, 1},
                  {key::down, 1, 1, 2},
                  {key::down, 1, 1, 3},
                  {key::pageDown, 1, 2, 11},
                  {key::pageDown, 1, 12, 21},
                  {key::pageDown, 1, 16, 25},
                  {key::pageDown, 1, 16, 25},
                  {key::pageUp, 1, 6, 6},
                  {key::pageUp, 1, 1, 1},
                  {key::pageUp, 1, 1, 1},
                  {key::pageDown, 1, 2, 11},
                  {key::up, 1, 2, 10},
                  {key::pageDown, 1, 11, 20}});  // moves by the highlight's row, not a fixed step
    list.keyboard.key("\r");
    list.run();
    EXPECT_EQ(list.chosenIndex, 20);
    EXPECT_EQ(list.chosenRow, 7 + 10);
    EXPECT_EQ(list.chosenText, list.items[20]);
}

TEST(ListSelectorLongList, ListOfExactlyAWindowNeitherScrollsNorPages) {
    // Ten items fill the window exactly, so Down stops on item 10 and the page keys change
    // nothing. Item 9 is chosen on row 7 + 9 = 16.
    ListRun list(10);
    std::vector<Step> steps;
    for (int i = 1; i <= 10; ++i) steps.push_back({key::down, 1, 1, i});
    steps.push_back({key::down, 1, 1, 10});
    steps.push_back({key::pageDown, 1, 1, 10});
    steps.push_back({key::up, 1, 1, 9});
    steps.push_back({key::pageUp, 1, 1, 9});
    script(list, steps);
    list.keyboard.key("\r");
    list.run();
    EXPECT_EQ(list.chosenIndex, 9);
    EXPECT_EQ(list.chosenRow, 16);
}

TEST(ListSelectorShortList, DownStopsOnTheLastItemAndPageKeysDoNothing) {
    // With three items the highlight stops on item 3 and the page keys do nothing. Row 11 = 7 + 4,
    // the first window row below the items.
    ListRun list(3);
    script(list, {{key::down, 1, 1, 1},
                  {key::down, 1, 1, 2},
                  {key::down, 2, 1, 3},
                  {key::pageDown, 1, 1, 3},
                  {key::pageUp, 1, 1, 3},
                  {key::up, 1, 1, 2}});
    list.keyboard.then([&] {
        // Window rows below the items keep the box's blank interior.
        EXPECT_EQ(list.screen.text(11, 21, 10), std::string(10, ' '));
        EXPECT_TRUE(runHasColour(list.screen, 11, 21, 10, 15, boxBackground));
    });
    list.keyboard.key("\r");
    list.run();
    EXPECT_EQ(list.chosenText, list.items[2]);
    EXPECT_EQ(list.chosenIndex, 2);
    EXPECT_EQ(list.chosenRow, 7 + 2);
}

struct NoChoiceCase {
    const char* name;
    int itemCount;
    int cursorRowAfterRedraw;  // column 1 of the row below the last item, or row 23
};

void PrintTo(const NoChoiceCase& c, std::ostream* os) { *os << c.itemCount << " items"; }

class ListSelectorNoChoice : public ::testing::TestWithParam<NoChoiceCase> {};

// Enter with nothing highlighted only redraws; Esc leaves the outputs as they were.
TEST_P(ListSelectorNoChoice, EnterWithoutHighlightIsIgnoredAndEscChoosesNothing) {
    // Enter is read and answered with a redraw only, leaving the cursor visible at column 1 of the
    // expected row: 7 + 3 + 1 = 11 for three items, 7 + 10 + 1 = 18 for a full window, or 23 for
    // an empty list. Up with nothing highlighted highlights nothing. keysLeft() being 0 shows that
    // Esc was read and ended the loop.
    const NoChoiceCase& c = GetParam();
    ListRun list(c.itemCount);
    list.keyboard.key("\r")
        .then([&] {
            list.expectWindow(1, 0, "after Enter");
            EXPECT_TRUE(list.screen.cursorVisible());
            EXPECT_EQ(list.screen.cursorRow(), c.cursorRowAfterRedraw);
            EXPECT_EQ(list.screen.cursorColumn(), 1);
        })
        .press(key::up)
        .then([&] { list.expectWindow(1, 0, "after Up"); })
        .key("\x1b");
    list.run();
    EXPECT_EQ(list.keyboard.keysLeft(), 0u);
    EXPECT_EQ(list.chosenText, "NONE");
    EXPECT_EQ(list.chosenIndex, -1);
    EXPECT_EQ(list.chosenRow, -1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListSelectorNoChoice,
                         ::testing::Values(NoChoiceCase{"Short", 3, 11}, NoChoiceCase{"Long", 25, 18},
                                           NoChoiceCase{"Empty", 0, 23}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListSelectorDrawOnly, DrawsTheBoxAndReadsNoKey) {
    // Same geometry as the framed-box test's output choice box: background 13 - 11 = 2 and a
    // 16-column outline. The row of x's on row 22 shows that no status line is written. The cursor
    // is left hidden with the shadow colours 8/0 current.
    ListRun list(0, 1);
    list.drawOnly = 1;
    list.boxColourBase = 11;
    list.left = 32;
    list.top = 15;
    list.innerWidth = 14;
    list.screen.locate(22, 1);
    list.screen.print(std::string(80, 'x'));
    list.run();  // an empty script would throw if a key were read
    EXPECT_EQ(list.keyboard.keysRead(), 0u);
    EXPECT_EQ(list.screen.text(22), std::string(80, 'x'));
    EXPECT_TRUE(runHasColour(list.screen, 22, 1, 80, 15, 1));
    EXPECT_EQ(list.screen.text(16, 32, 16), cp437("│              │"));
    EXPECT_TRUE(runHasColour(list.screen, 16, 32, 16, 15, 2));
    EXPECT_TRUE(runHasColour(list.screen, 18, 33, 16, 8, 0));
    EXPECT_FALSE(list.screen.cursorVisible());
    EXPECT_EQ(list.screen.foreground(), 8);
    EXPECT_EQ(list.screen.background(), 0);
    EXPECT_EQ(list.chosenIndex, -1);
}

}  // namespace
}  // namespace osv::testing
