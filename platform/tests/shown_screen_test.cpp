#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/shown_screen.h"

namespace osv {
namespace {

// The cells a presenter would send now, recording them as shown as it goes.
std::vector<std::pair<int, int>> bringUpToDate(ShownScreen& shown) {
    std::vector<std::pair<int, int>> sent;
    if (shown.upToDate()) return sent;
    for (int r = 1; r <= Screen::rows; ++r)
        for (int c = 1; c <= Screen::columns; ++c)
            if (shown.differs(r, c)) {
                sent.emplace_back(r, c);
                shown.record(r, c);
            }
    shown.markShown();
    return sent;
}

TEST(ShownScreen, OnlyChangedCellsGoOutOnceShown) {
    Screen screen;
    ShownScreen shown(screen);
    EXPECT_EQ(bringUpToDate(shown).size(), static_cast<std::size_t>(Screen::rows * Screen::columns));
    EXPECT_TRUE(shown.upToDate());
    EXPECT_TRUE(bringUpToDate(shown).empty());

    screen.locate(3, 10);
    screen.print("ab");
    EXPECT_EQ(bringUpToDate(shown), (std::vector<std::pair<int, int>>{{3, 10}, {3, 11}}));
    // Only the colour changes: the cell goes out again.
    screen.setColour(14, 1);
    screen.locate(3, 10);
    screen.print("a");
    EXPECT_EQ(bringUpToDate(shown), (std::vector<std::pair<int, int>>{{3, 10}}));
    // A cursor move changes no cell: nothing to send, yet the record is up to date again.
    screen.locate(20, 1);
    EXPECT_FALSE(shown.upToDate());
    EXPECT_TRUE(bringUpToDate(shown).empty());
    EXPECT_TRUE(shown.upToDate());

    shown.forgetShown();
    EXPECT_EQ(bringUpToDate(shown).size(), static_cast<std::size_t>(Screen::rows * Screen::columns));
}

TEST(ShownScreen, TheNoticeIsDrawnOnceAndLeavingItShowsEverythingAgain) {
    Screen screen;
    ShownScreen shown(screen);
    bringUpToDate(shown);
    EXPECT_TRUE(shown.hideBehindNotice());
    EXPECT_TRUE(shown.showingNotice());
    EXPECT_FALSE(shown.hideBehindNotice());  // still too small: the notice stays as drawn
    EXPECT_TRUE(shown.leaveNotice());
    EXPECT_FALSE(shown.showingNotice());
    EXPECT_FALSE(shown.leaveNotice());
    EXPECT_EQ(bringUpToDate(shown).size(), static_cast<std::size_t>(Screen::rows * Screen::columns));

    // A new size clears the window: the notice, if it was up, is gone with the rest.
    shown.hideBehindNotice();
    shown.forgetAll();
    EXPECT_FALSE(shown.showingNotice());
    EXPECT_TRUE(shown.hideBehindNotice());
}

}  // namespace
}  // namespace osv
