/*
 * Draws the shared screen furniture and plays the shared sounds through Screen and Speaker.
 * drawFramedBox builds a box row by row and calls shadeCell after each right border and along the
 * row beneath it. The shadow therefore keeps whatever characters are already on screen, recoloured
 * dark grey on black. Each shadeCell call leaves that colour set, so the box colour is set again
 * before the next row.
 */
#include "screen_toolkit/framed_box.h"

#include <string>

#include "screen_toolkit/colours.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace osv {

void shadeCell(Screen& screen) {
    screen.setColour(colour::darkGrey, colour::black);
    // A cursor past the last column reads the last column instead.
    const int column = screen.cursorColumn() > Screen::columns ? Screen::columns : screen.cursorColumn();
    const char shown = static_cast<char>(screen.charAt(screen.cursorRow(), column));
    screen.print(std::string(1, shown));
}

void drawFramedBox(Screen& screen, const Box& box) {
    const int top = box.top, left = box.left, innerWidth = box.innerWidth, innerHeight = box.innerHeight;
    const int boxBackground = box.background();
    // A negative inner width draws only the two corners on each edge row, with nothing between
    // them.
    const auto width = static_cast<std::size_t>(innerWidth < 0 ? 0 : innerWidth);
    const std::string edge(width, glyph::boxHorizontal);

    screen.setColour(colour::white, boxBackground);
    screen.locate(top, left, false);
    screen.print(glyph::boxTopLeft + edge + glyph::boxTopRight, true);
    for (int i = 1; i <= innerHeight; ++i) {
        screen.locate(top + i, left);
        screen.print(glyph::boxVertical + std::string(width, ' ') + glyph::boxVertical);
        shadeCell(screen);
        screen.setColour(colour::white, boxBackground);
    }
    screen.locate(top + innerHeight + 1, left);
    screen.print(glyph::boxBottomLeft + edge + glyph::boxBottomRight);
    shadeCell(screen);
    // The shadow row is innerWidth + 2 cells from left + 1. For example, left 10 and innerWidth 20
    // put the borders on columns 10 and 31 and shade columns 11 to 32, meeting the side shadow at
    // column 32.
    screen.locate(top + innerHeight + 2, left + 1);
    for (int i = 0; i < innerWidth + 2; ++i) shadeCell(screen);
}

void drawShadedPanel(Screen& screen, char topChar, char bodyChar, char bottomChar) {
    constexpr std::size_t runLength = 76;
    screen.setColour(colour::lightGrey, colour::brown);
    screen.locate(3, 2);
    screen.print(std::string(runLength, topChar), true);
    screen.locate(4, 2);
    screen.print(std::string(runLength, bodyChar), true);
    for (int row = 5; row <= 19; ++row) {
        // Odd rows start two columns further right, which gives the staggered look; every run is
        // still 76 characters.
        screen.locate(row, row % 2 == 1 ? 4 : 2);
        screen.print(std::string(runLength, bodyChar), true);
    }
    screen.locate(20, 2);
    screen.print(std::string(runLength, bottomChar), true);
}

void keyClick(Speaker& speaker) { speaker.tone(700, 0.1); }

void refusalBeep(Speaker& speaker) { speaker.bell(); }

void confirmationChime(Speaker& speaker) {
    speaker.tone(1000, 2);
    speaker.tone(2000, 2);
    speaker.tone(1000, 2);
}

}  // namespace osv
