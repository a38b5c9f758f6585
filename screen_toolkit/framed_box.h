#pragma once
// The common look: framed boxes with their drop shadow, the shaded title panel, and the
// audible signals.

#include <cstdint>

namespace osv {

class Screen;
class Speaker;

// A single-line box white on 13 - boxColourBase, with its shadow one column right and one row
// below. Leaves the cursor hidden right of the last shadow cell, colour dark grey on black.
void drawFramedBox(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t innerWidth,
                   std::int16_t innerHeight, std::int16_t boxColourBase);
// The staggered panel of rows 3 to 20, light grey on brown, with the program's characters.
void drawShadedPanel(Screen& screen, char topChar, char bodyChar, char bottomChar);
// Rewrites the character under the cursor in dark grey on black; the cursor moves right.
void shadeCell(Screen& screen);

// Audible signals.
void keyClick(Speaker& speaker);           // 700 Hz for 0.1 tick
void refusalBeep(Speaker& speaker);        // the console bell
void confirmationChime(Speaker& speaker);  // 1000, 2000, 1000 Hz, 2 ticks each

}  // namespace osv
