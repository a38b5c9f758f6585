#pragma once
// A model of the dot-matrix printer the print-outs are written for: it reads the ESC/P byte
// stream and lays the characters on the printer's grid, page by page, on A4 paper. It also says
// where each page's grid lies on the paper and which runs of text each line is drawn as, so
// that every renderer puts the same characters in the same places and draws only.
//
// How a print-out goes on paper:
// - Paper: A4 portrait when the text actually printed (from its leftmost to its rightmost
//   character, whatever the blanks before it) is no wider than the 8-inch line of an 80-column
//   printer, A4 landscape otherwise.
// - Margins: at least `minimumMargin` (6 mm) of blank paper on every side of every page, which
//   any office printer can print within. The text is centred across the paper on what is
//   actually printed, and drawn smaller only as far as that margin needs; the grid's top sits a
//   third of an inch down, as on a continuous form.
// - Page breaks: a form (what lies between two form feeds) runs on over as many pages as its
//   lines need, with two exceptions:
//   * A form that is at most `fitLimit` too long for one page (its text would have to be drawn
//     no more than a tenth smaller) is drawn that much smaller on one page instead.
//   * The tail of a form never goes to a page alone. The tail is what follows the form's last
//     framed table (a framed line is one whose first printed character is a frame's left edge:
//     a side, a left corner, or a side with a rule going off it); together with the table's bottom line and the `linesKeptWithTail`
//     framed lines before it (fewer when the table is shorter) it is kept on one page: when a
//     page break would fall within it, the page breaks before it instead.
//   * A table row run on to a second line is never parted from it: a framed line whose text
//     inside the frame begins further in than the text of the framed line right above it (a
//     payment's address under its name) continues that line, and a page never starts with it.
//     Where a row and its continuations are longer than a page, they run on as any lines.
// - Page numbers: every page of a print-out of more than one page says "pag. N di M" in its
//   bottom margin, below the grid the printer would have printed and within the 6 mm blank.

#include <cstdint>
#include <optional>
#include <string>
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

// The blank kept on every side of every page, in inches (6 mm).
constexpr double minimumMargin = 6.0 / 25.4;
// How much smaller a form a little longer than a page may be drawn to keep it on one page.
constexpr double fitLimit = 0.9;
// The framed lines kept on the page of a form's tail, above the table's bottom line.
constexpr int linesKeptWithTail = 9;

enum class Pitch : std::uint8_t { pica, condensed };

constexpr int advanceOf(Pitch pitch) { return pitch == Pitch::pica ? grid::picaAdvance : grid::condensedAdvance; }

struct PrintedCharacter {
    int x = 0;                 // left edge, from the grid's origin
    std::uint8_t byte = 0;     // code page 437, never a blank
    Pitch pitch = Pitch::pica;
};

struct PrintedLine {
    int row = 0;  // 0 for the first line of the page
    std::vector<PrintedCharacter> characters;  // in the order printed
};

enum class Orientation : std::uint8_t { portrait, landscape };

// A4 in one orientation.
struct Paper {
    Orientation orientation = Orientation::portrait;
    double widthInches = 0, heightInches = 0;
};
Paper paperFor(Orientation orientation);

struct Page {
    Paper paper;
    double scale = 1;   // below 1 when the print-out is drawn smaller than the printer prints
    int linesPerPage = 0;
    double left = 0, top = 0;  // inches from the paper's left and top edges to the grid's origin
    std::vector<PrintedLine> lines;  // rows increasing, only rows with something printed
    int number = 1, count = 1;  // its place among the pages of its print-out
};

struct Printout {
    std::vector<Page> pages;
    // Control bytes and escape sequences the model does not act on, passed over.
    long skippedControls = 0;
};

// Reads a byte stream of one or more print-outs. Each print-out (from ESC @ on) starts on a new
// sheet and gets its own paper, margins and scale, laid out as said above.
Printout readPrintout(std::string_view bytes);

// Where a page's grid lies on the paper, in a renderer's own unit (`perInch` of them an inch,
// from the paper's top left corner, down being positive).
struct PageGeometry {
    double originX = 0, originY = 0;  // the grid's origin: x 0 of row 0
    double unit = 0;                  // one 1/120 inch step of the grid, as drawn
    double linePitch = 0;             // one line, as drawn

    double left(int x) const { return originX + x * unit; }
    double top(int row) const { return originY + row * linePitch; }
    double cellWidth(Pitch pitch) const { return advanceOf(pitch) * unit; }
};
PageGeometry geometryOf(const Page& page, double perInch);

// Characters of one line that go out as one piece of text: one pitch, each on the cell after
// the one before, blanks filling the cells between characters. A renderer draws a run in one
// call, so that its text is found and copied as a whole.
struct TextRun {
    Pitch pitch = Pitch::pica;
    int x = 0;                        // the first cell's left edge
    std::vector<std::uint8_t> bytes;  // code page 437, one a cell
};
std::vector<TextRun> textRunsOf(const PrintedLine& line);

// The page number of a print-out of more than one page: text of equal cells centred across the
// paper, inside the band between the grid's bottom and the paper's 6 mm blank. In inches from
// the paper's top left corner.
struct PageFooter {
    std::string text;  // ASCII
    double left = 0, top = 0;
    double cellWidth = 0, height = 0;  // one character's cell; the line's height, ink included
};
std::optional<PageFooter> footerOf(const Page& page);

// "pag. N di M".
std::string pageNumberText(int number, int count);

}  // namespace osv::printout
