#pragma once
// The boxed list selector.

#include <cstdint>
#include <string>
#include <vector>

namespace osv {

class Screen;
class Keyboard;

class ListSelector {
public:
    // listItem is the program's item list, items from 1 (element 0 unused).
    ListSelector(Screen& screen, Keyboard& keyboard, const std::vector<std::string>& listItem);

    void selectFromList(std::int16_t& drawOnly, std::int16_t& boxColourBase, std::int16_t& left, std::int16_t& top,
                        std::int16_t& innerWidth, std::int16_t& innerHeight, std::int16_t& itemCount,
                        std::string& chosenText, std::int16_t& chosenIndex, std::int16_t& chosenRow);

private:
    Screen& screen_;
    Keyboard& keyboard_;
    const std::vector<std::string>& listItem_;
};

}  // namespace osv
