#pragma once
// A model of the dot-matrix printer the print-outs are written for: it reads the ESC/P byte
// stream and lays the characters on the printer's grid, page by page, on A4 paper.

#include <cstdint>
#include <string_view>
#include <vector>

namespace osv::printout {

// Horizontal positions are in 1/120 inch, the printer's own step.
namespace grid {
constexpr int unitsPerInch = 120;
constexpr int picaAdvance = 12;       // 10 characters per inch
constexpr int condensedAdvance = 7;   // 17.14 characters per inch
constexpr int linesPerInch = 6;
constexpr int carriageWidth = 1632;   // 13.6 inches: 136 pica characters on the wide carriage
}  // namespace grid

enum class Pitch : std::uint8_t { pica, condensed };

constexpr int advanceOf(Pitch pitch) { return pitch == Pitch::pica ? grid::picaAdvance : grid::condensedAdvance; }

struct PrintedCharacter {
    int x = 0;                 // left edge, from the left margin
    std::uint8_t byte = 0;     // code page 437, never a blank
    Pitch pitch = Pitch::pica;
};

struct PrintedLine {
    int row = 0;  // 0 for the first line of the page
    std::vector<PrintedCharacter> characters;  // in the order printed
};

enum class Orientation : std::uint8_t { portrait, landscape };

// A4 and how the printer's grid sits on it.
struct Paper {
    Orientation orientation = Orientation::portrait;
    double widthInches = 0, heightInches = 0;
    double leftMargin = 0, topMargin = 0;  // inches from the paper's edge to the grid's origin
    double printableWidth = 0;             // inches the printer's lines may take before scaling
    int linesPerPage = 0;                  // at full size
};
Paper paperFor(Orientation orientation);

struct Page {
    Paper paper;
    double scale = 1;   // below 1 when the widest line of the print-out would not fit otherwise
    int linesPerPage = 0;
    std::vector<PrintedLine> lines;  // rows increasing, only rows with something printed
};

struct Printout {
    std::vector<Page> pages;
    // Control bytes and escape sequences the model does not act on, passed over.
    long skippedControls = 0;
};

// Reads a byte stream of one or more print-outs. Each print-out (from ESC @ on) starts on a new
// sheet and gets the paper its widest line needs: A4 portrait when its lines fit in 8 inches,
// A4 landscape otherwise, scaled down only when a line would not fit even there.
Printout readPrintout(std::string_view bytes);

}  // namespace osv::printout
