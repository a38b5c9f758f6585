/*
 * Runs a boxed, scrolling pick list over the program's listItem vector. selectFromList draws the
 * box, then writes the status line and the first window of items. It then reads keys, passes
 * movement keys to a ScrollWindow, and calls redraw after every key it does not return on. The
 * returned row is box.top plus the window row, so callers can write over the chosen item in place.
 */
#include "screen_toolkit/list_selector.h"

#include "screen_toolkit/colours.h"
#include "screen_toolkit/scroll_window.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace osv {

namespace {
constexpr char statusText[] = "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA";
// The 57 characters of status text plus 23 blanks make 80 columns.
constexpr std::size_t statusFillerWidth = 23;
constexpr int statusRow = 22;
}  // namespace

ListSelector::ListSelector(Screen& screen, Keyboard& keyboard, const std::vector<std::string>& listItem)
    : screen_(screen), keyboard_(keyboard), listItem_(listItem) {}

std::optional<ListChoice> ListSelector::selectFromList(const Box& box, std::int16_t itemCount, ListUse use) {
    drawFramedBox(screen_, box);
    if (use == ListUse::drawOnly) return std::nullopt;

    screen_.locate(statusRow, 1);
    screen_.setColour(colour::white, colour::red);
    screen_.print(statusText);
    screen_.setBackground(colour::blue);
    screen_.print(std::string(statusFillerWidth, ' '), true);

    screen_.setBackground(box.background());
    for (int i = 1; i <= box.innerHeight && i <= itemCount; ++i) {
        screen_.locate(box.top + i, box.left + 1);
        // at() throws std::out_of_range when listItem holds fewer than itemCount + 1 elements.
        screen_.print(listItem_.at(static_cast<std::size_t>(i)), true);
    }

    ScrollWindow window(itemCount, box.innerHeight);
    for (;;) {
        const std::string k = keyboard_.readKey();
        if (k == "\x1b") return std::nullopt;
        // Enter is ignored until something is highlighted; until then it falls through to a redraw
        // like any other unmatched key.
        if (k == "\r" && window.selected() != 0) {
            // With the box top at 5, a window scrolled by 3 and the highlight on window row 2, the
            // choice is item 5 on screen row 7.
            return ListChoice{listItem_.at(static_cast<std::size_t>(window.selected())),
                              static_cast<std::int16_t>(window.selected()),
                              static_cast<std::int16_t>(box.top + window.selectedRow())};
        }
        if (const auto move = ScrollWindow::moveFor(k)) window.apply(*move);
        redraw(box, itemCount, window.topOffset(), window.selected(), window.selectedRow());
    }
}

// The whole window, then the highlighted item once more.
void ListSelector::redraw(const Box& box, int itemCount, int topOffset, int selected, int selectedRow) {
    screen_.setColour(colour::white, box.background());
    for (int i = 1; i <= box.innerHeight && i <= itemCount; ++i) {
        screen_.locate(box.top + i, box.left + 1, false);
        screen_.print(listItem_.at(static_cast<std::size_t>(topOffset + i)), true);
    }
    // Prints the highlighted item again on blue over its row; the background is then set back to
    // the box's so later writes use it.
    if (selected != 0) {
        screen_.setBackground(colour::blue);
        screen_.locate(box.top + selectedRow, box.left + 1);
        screen_.print(listItem_.at(static_cast<std::size_t>(selected)));
    }
    screen_.showCursor(true);
    screen_.setBackground(box.background());
}

}  // namespace osv
