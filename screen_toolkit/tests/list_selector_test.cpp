#include <gtest/gtest.h>

#include "toolkit_fixtures.h"

namespace osv::testing {
namespace {

TEST(ListSelectorShortList, EnterOnTheSecondItemChoosesIt) {
    Screen screen;
    ScriptedKeyboard keyboard;
    std::vector<std::string> items{"", "ONE ", "TWO ", "SIX "};
    ListSelector selector(screen, keyboard, items);
    std::int16_t drawOnly = 0, n = 0, left = 20, top = 7, width = 4, height = 10, count = 3, index = 0, row = 0;
    std::string text;
    keyboard.press(key::down).press(key::down).key("\r");
    selector.selectFromList(drawOnly, n, left, top, width, height, count, text, index, row);
    EXPECT_EQ(text, "TWO ");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(row, 9);
}

}  // namespace
}  // namespace osv::testing
