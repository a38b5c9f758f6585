#pragma once
// The common look: framed boxes with their drop shadow, the shaded title panel, and the
// audible signals.

#include <cstdint>

namespace osv {

class Screen;
class Speaker;

// A framed box's place and colours: the row of its top edge, the column of its left edge, the
// columns and rows inside the border, and the colour base n (white on background 13 - n).
struct Box {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t innerWidth = 0;
    std::int16_t innerHeight = 0;
    std::int16_t colourBase = 0;

    int background() const { return 13 - colourBase; }
};

// A single-line box white on the box's background, with its shadow one column right and one
// row below. Leaves the cursor hidden right of the last shadow cell, colour dark grey on black.
void drawFramedBox(Screen& screen, const Box& box);
// The staggered panel of rows 3 to 20, light grey on brown, with the program's characters.
void drawShadedPanel(Screen& screen, char topChar, char bodyChar, char bottomChar);
// Rewrites the character under the cursor in dark grey on black; the cursor moves right.
void shadeCell(Screen& screen);

// Audible signals.
void keyClick(Speaker& speaker);           // 700 Hz for 0.1 tick
void refusalBeep(Speaker& speaker);        // the console bell
void confirmationChime(Speaker& speaker);  // 1000, 2000, 1000 Hz, 2 ticks each

}  // namespace osv
