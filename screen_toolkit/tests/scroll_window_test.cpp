/*
 * Tests ScrollWindow, which tracks a highlighted line and the first line shown in a window of
 * fixed height over a list of lines. Each parameterised walk builds a window, applies a sequence
 * of moves and checks three things after every move: the first line shown (1-based, that is
 * topOffset() + 1), the highlighted line and the window row it sits on. A highlight of 0 means
 * nothing is highlighted, which is the state of a fresh window. Separate tests check apply's
 * return value, rowsInUse and the mapping from keys to moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_toolkit/scroll_window.h"
#include "platform/keyboard.h"

namespace osv {
namespace {

using Move = ScrollWindow::Move;

// After a move: the first line the window shows, the highlighted line and its window row.
struct Expected {
    Move move;
    int firstShown;
    // 0 when nothing is highlighted, as in the walks that start with Up or cover an empty list;
    // otherwise a 1-based line number.
    int selected;
    int row;
};

struct WalkCase {
    const char* name;
    int lineCount;
    int height;
    std::vector<Expected> steps;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter as
// its name instead of its raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// `presses` times the same move, each with its own expectation built by `at(i)`.
template <class At>
void repeat(std::vector<Expected>& steps, int presses, At at) {
    // Starts at 1, so at() receives the press count: the third press gets i == 3.
    for (int i = 1; i <= presses; ++i) steps.push_back(at(i));
}

std::vector<Expected> downThenUpOver25In10() {
    std::vector<Expected> s;
    repeat(s, 10, [](int i) { return Expected{Move::down, 1, i, i}; });
    repeat(s, 15, [](int i) { return Expected{Move::down, i + 1, i + 10, 10}; });  // scrolls one line a press
    repeat(s, 2, [](int) { return Expected{Move::down, 16, 25, 10}; });            // stops on the last line
    repeat(s, 9, [](int i) { return Expected{Move::up, 16, 25 - i, 10 - i}; });
    repeat(s, 15, [](int i) { return Expected{Move::up, 16 - i, 16 - i, 1}; });    // scrolls back on the top row
    repeat(s, 2, [](int) { return Expected{Move::up, 1, 1, 1}; });
    return s;
}

class ScrollWindowWalk : public ::testing::TestWithParam<WalkCase> {};

// Each step depends on every step before it, so failures name the 1-based step that went wrong.
TEST_P(ScrollWindowWalk, EachMoveLeavesTheWindowAndHighlightWhereTheyBelong) {
    const WalkCase& c = GetParam();
    ScrollWindow window(c.lineCount, c.height);
    EXPECT_EQ(window.selected(), 0);
    EXPECT_EQ(window.topOffset(), 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Expected& e = c.steps[i];
        window.apply(e.move);
        EXPECT_EQ(window.topOffset() + 1, e.firstShown) << "step " << i + 1;
        EXPECT_EQ(window.selected(), e.selected) << "step " << i + 1;
        EXPECT_EQ(window.selectedRow(), e.row) << "step " << i + 1;
    }
}

// The lambda at the end turns each name into the test's name, so a name must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollWindowWalk,
    ::testing::Values(
        WalkCase{"LongDownAndUp", 25, 10, downThenUpOver25In10()},
        WalkCase{"LongPages", 25, 10,
                 {{Move::down, 1, 1, 1},
                  {Move::down, 1, 2, 2},
                  {Move::pageDown, 2, 11, 10},   // from the first page: one line on, last row highlighted
                  {Move::pageDown, 12, 21, 10},  // a window on from the highlight
                  {Move::pageDown, 16, 25, 10},  // near the end: the last page
                  {Move::pageDown, 16, 25, 10},
                  {Move::pageUp, 6, 6, 1},
                  {Move::pageUp, 1, 1, 1},
                  {Move::pageUp, 1, 1, 1},
                  {Move::pageDown, 2, 11, 10},
                  {Move::up, 2, 10, 9},
                  {Move::pageDown, 11, 20, 10}}},  // by the highlight's row, not a fixed step
        WalkCase{"PageDownBeforeAnyHighlight", 25, 10, {{Move::pageDown, 2, 11, 10}}},
        WalkCase{"UpBeforeAnyHighlightChangesNothingPageUpHighlightsTheTopRow", 25, 10, {{Move::up, 1, 0, 0}, {Move::pageUp, 1, 1, 1}}},
        WalkCase{"ExactlyFullNeitherScrollsNorPages", 10, 10,
                 {{Move::down, 1, 1, 1},
                  {Move::pageDown, 1, 1, 1},
                  {Move::down, 1, 2, 2},
                  {Move::down, 1, 3, 3},
                  {Move::down, 1, 4, 4},
                  {Move::down, 1, 5, 5},
                  {Move::down, 1, 6, 6},
                  {Move::down, 1, 7, 7},
                  {Move::down, 1, 8, 8},
                  {Move::down, 1, 9, 9},
                  {Move::down, 1, 10, 10},
                  {Move::down, 1, 10, 10},
                  {Move::pageUp, 1, 10, 10},
                  {Move::up, 1, 9, 9}}},
        WalkCase{"ShortStopsOnItsLastLine", 3, 10,
                 {{Move::up, 1, 0, 0},
                  {Move::down, 1, 1, 1},
                  {Move::down, 1, 2, 2},
                  {Move::down, 1, 3, 3},
                  {Move::down, 1, 3, 3},
                  {Move::pageDown, 1, 3, 3},
                  {Move::pageUp, 1, 3, 3},
                  {Move::up, 1, 2, 2},
                  {Move::up, 1, 1, 1},
                  {Move::up, 1, 1, 1}}},
        WalkCase{"ReportOfThirteenInFive", 13, 5,
                 {{Move::down, 1, 1, 1},
                  {Move::down, 1, 2, 2},
                  {Move::pageDown, 2, 6, 5},
                  {Move::down, 3, 7, 5},
                  {Move::down, 4, 8, 5},
                  {Move::up, 4, 7, 4},
                  {Move::pageDown, 8, 12, 5},
                  {Move::pageDown, 9, 13, 5}}},
        WalkCase{"EmptyHighlightsNothing", 0, 10,
                 {{Move::down, 1, 0, 0}, {Move::pageDown, 1, 0, 0}, {Move::up, 1, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a Down that stays inside the window says so: the report view then redraws two rows only.
TEST(ScrollWindow, ApplyTellsADownInsideTheWindowFromOneThatScrollsOrStops) {
    // Twelve lines in ten rows: each of the first ten Downs stays inside the window, so apply
    // returns true.
    ScrollWindow window(12, 10);
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(window.apply(Move::down)) << i;
    EXPECT_FALSE(window.apply(Move::down));  // scrolls
    EXPECT_FALSE(window.apply(Move::down));  // scrolls to the last line
    EXPECT_FALSE(window.apply(Move::down));  // stays there
    EXPECT_FALSE(window.apply(Move::up));
    // Here the list is shorter than the window, and even the first Down from no highlight is
    // expected to return false.
    ScrollWindow shortList(2, 10);
    EXPECT_FALSE(shortList.apply(Move::down));
}

// rowsInUse is the smaller of lineCount and height.
TEST(ScrollWindow, RowsInUseAreTheLinesOrTheWindowWhicheverIsFewer) {
    EXPECT_EQ(ScrollWindow(3, 10).rowsInUse(), 3);
    EXPECT_EQ(ScrollWindow(10, 10).rowsInUse(), 10);
    EXPECT_EQ(ScrollWindow(25, 10).rowsInUse(), 10);
}

// Only these four extended keys give moves. Other extended keys, plain letters, a carriage return
// and a NUL byte all give nullopt.
TEST(ScrollWindow, KeysGiveTheirMoves) {
    EXPECT_EQ(ScrollWindow::moveFor(key::extended(key::down)), Move::down);
    EXPECT_EQ(ScrollWindow::moveFor(key::extended(key::up)), Move::up);
    EXPECT_EQ(ScrollWindow::moveFor(key::extended(key::pageDown)), Move::pageDown);
    EXPECT_EQ(ScrollWindow::moveFor(key::extended(key::pageUp)), Move::pageUp);
    for (const std::string& other : {key::extended(key::home), key::extended(key::right), std::string("P"),
                                    std::string("\r"), std::string(1, '\0')})
        EXPECT_EQ(ScrollWindow::moveFor(other), std::nullopt);
}

}  // namespace
}  // namespace osv
