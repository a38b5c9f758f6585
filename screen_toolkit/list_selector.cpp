#include "screen_toolkit/list_selector.h"

#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace osv {

namespace {
constexpr char statusText[] = "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA";
constexpr std::size_t statusFillerWidth = 23;
constexpr int statusRow = 22;
}  // namespace

ListSelector::ListSelector(Screen& screen, Keyboard& keyboard, const std::vector<std::string>& listItem)
    : screen_(screen), keyboard_(keyboard), listItem_(listItem) {}

void ListSelector::selectFromList(std::int16_t& drawOnly, std::int16_t& boxColourBase, std::int16_t& left,
                                  std::int16_t& top, std::int16_t& innerWidth, std::int16_t& innerHeight,
                                  std::int16_t& itemCount, std::string& chosenText, std::int16_t& chosenIndex,
                                  std::int16_t& chosenRow) {
    drawFramedBox(screen_, top, left, innerWidth, innerHeight, boxColourBase);
    if (drawOnly != 0) return;

    const int boxBackground = 13 - boxColourBase;
    const auto item = [&](int k) -> const std::string& { return listItem_.at(static_cast<std::size_t>(k)); };

    screen_.locate(statusRow, 1);
    screen_.setColour(colour::white, colour::red);
    screen_.print(statusText);
    screen_.setBackground(colour::blue);
    screen_.print(std::string(statusFillerWidth, ' '), true);

    screen_.setBackground(boxBackground);
    for (int i = 1; i <= innerHeight && i <= itemCount; ++i) {
        screen_.locate(top + i, left + 1);
        screen_.print(item(i), true);
    }

    // A long list (at least a window of items) moves hiRow and topOffset, a short one hiItem.
    int hiRow = 0, topOffset = 0, hiItem = 0;
    for (;;) {
        const std::string k = keyboard_.readKey();
        const bool highlighted = hiRow + topOffset + hiItem != 0;
        if (k == "\x1b") return;
        if (k == "\r" && highlighted) {
            const int chosen = hiRow + topOffset + hiItem;
            chosenText = item(chosen);
            chosenIndex = static_cast<std::int16_t>(chosen);
            chosenRow = static_cast<std::int16_t>(top + hiRow + hiItem);
            return;
        }

        const bool down = key::isExtended(k, key::down), up = key::isExtended(k, key::up);
        bool moved = false;
        if (down && itemCount - innerHeight >= topOffset) {
            ++hiRow;
            moved = hiRow <= innerHeight;
            if (!moved) {
                // The highlight has passed the bottom row: scroll, or stay on the last item.
                if (topOffset < itemCount - innerHeight) ++topOffset;
                --hiRow;
            }
        }
        if (!moved) {
            if (down && itemCount - innerHeight < topOffset && itemCount > hiItem) ++hiItem;
            if (up) {
                if (hiRow > 1)
                    --hiRow;
                else if (hiRow == 1 && topOffset != 0)
                    --topOffset;
            }
            if (up && hiItem > 1) --hiItem;
            if (itemCount > innerHeight) {
                if (key::isExtended(k, key::pageDown)) {
                    if (topOffset == 0)
                        topOffset = 1;
                    else if (innerHeight + hiRow + topOffset < itemCount)
                        topOffset += hiRow;
                    else
                        topOffset = itemCount - innerHeight;
                    hiRow = innerHeight;
                }
                if (key::isExtended(k, key::pageUp)) {
                    hiRow = 1;
                    topOffset = topOffset > innerHeight ? topOffset - innerHeight : 0;
                }
            }
        }

        // Redraw the window, then the highlighted item once more.
        screen_.setColour(colour::white, boxBackground);
        for (int i = 1; i <= innerHeight && i <= itemCount; ++i) {
            screen_.locate(top + i, left + 1, false);
            screen_.print(item(topOffset + i), true);
        }
        if (hiRow + topOffset + hiItem != 0) {
            screen_.setBackground(colour::blue);
            screen_.locate(top + hiRow + hiItem, left + 1);
            screen_.print(item(hiRow + topOffset + hiItem));
        }
        screen_.showCursor(true);
        screen_.setBackground(boxBackground);
    }
}

}  // namespace osv
