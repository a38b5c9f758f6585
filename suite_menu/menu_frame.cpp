/*
 * Draws the shared menu frame by clearing the screen to white on blue and shading the panel, then
 * printing the centred title and the two double rules in red and blue.
 */
#include "suite_menu/menu_frame.h"

#include "platform/screen.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"

namespace osv {

// Columns count from 1. The 48-byte menu title on the 80-column row starts at (80 - 48) / 2 + 1 =
// 17.
int centredColumn(std::size_t length) { return static_cast<int>((Screen::columns - length) / 2) + 1; }

void drawMenuFrame(Screen& screen, const std::string& title, const std::string& ruleLabel) {
    screen.setColour(colour::white, colour::blue);
    screen.clear();
    drawShadedPanel(screen, glyph::lightShade, glyph::mediumShade, glyph::darkShade);

    screen.setColour(colour::white, colour::red);
    screen.locate(1, centredColumn(title.size()));
    screen.print(title);

    // The right part of the rule takes whatever is left, so an odd difference puts the extra rule
    // character on the right of the label.
    const std::size_t leftRule = (Screen::columns - ruleLabel.size()) / 2;
    screen.setColour(colour::white, colour::blue);
    screen.locate(2, 1);
    screen.print(std::string(leftRule, glyph::doubleRule));
    screen.setColour(colour::white, colour::red);
    screen.print(ruleLabel);
    screen.setColour(colour::white, colour::blue);
    screen.print(std::string(Screen::columns - leftRule - ruleLabel.size(), glyph::doubleRule));

    // The lower rule fills all of row 21, under the menu's contents.
    screen.locate(21, 1);
    screen.print(std::string(Screen::columns, glyph::doubleRule));
}

}  // namespace osv
