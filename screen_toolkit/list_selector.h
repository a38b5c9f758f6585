#pragma once
// The boxed list selector.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen_toolkit/framed_box.h"

namespace osv {

class Screen;
class Keyboard;

// The item chosen with Enter: its text, its number (from 1) and the screen row it stood on.
struct ListChoice {
    std::string chosenText;
    std::int16_t chosenIndex = 0;
    std::int16_t chosenRow = 0;
};

// What a call of the selector does: run the selection, or only draw the box with its shadow.
enum class ListUse { select, drawOnly };

class ListSelector {
public:
    // listItem is the program's item list, items from 1 (element 0 unused).
    ListSelector(Screen& screen, Keyboard& keyboard, const std::vector<std::string>& listItem);

    // Draws the box and, for a selection, lists items 1 to itemCount in it until Enter chooses
    // one or Esc leaves (no choice).
    std::optional<ListChoice> selectFromList(const Box& box, std::int16_t itemCount, ListUse use = ListUse::select);

private:
    void redraw(const Box& box, int itemCount, int topOffset, int selected, int selectedRow);

    Screen& screen_;
    Keyboard& keyboard_;
    const std::vector<std::string>& listItem_;
};

}  // namespace osv
