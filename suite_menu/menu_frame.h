#pragma once
// The frame the menu's screens share: the blue screen with the shaded panel, the title on row 1,
// the double rule of row 2 with a label set into its middle, and the double rule of row 21.

#include <cstddef>
#include <string>

namespace osv {

class Screen;

void drawMenuFrame(Screen& screen, const std::string& title, const std::string& ruleLabel);

// Start column that centres a text of this length on the 80-column row.
int centredColumn(std::size_t length);

}  // namespace osv
