// The printer model over any byte stream, as a captured print-out of any program may hold:
// every character it lays down is a printable one (never a control byte or a blank), on the
// carriage, on a line of its page, and inside the paper's margins where the renderers' shared
// geometry puts it; the text runs the renderers draw give back exactly the line's characters,
// each on its own cell, with nothing but blanks between them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "printout/printer_model.h"

namespace {

using namespace osv::printout;

void check(bool condition) {
    if (!condition) std::abort();
}

bool printable(std::uint8_t byte) { return byte >= 0x20 && byte != 0x7F; }

void checkRuns(const PrintedLine& line) {
    std::size_t next = 0;  // the line's next character, as the runs give them back
    for (const TextRun& run : textRunsOf(line)) {
        const int advance = advanceOf(run.pitch);
        check(!run.bytes.empty() && run.bytes.front() != ' ' && run.bytes.back() != ' ');
        check(run.x >= 0 && run.x + static_cast<int>(run.bytes.size()) * advance <= grid::carriageWidth);
        for (std::size_t i = 0; i < run.bytes.size(); ++i) {
            const std::uint8_t byte = run.bytes[i];
            check(printable(byte));
            if (byte == ' ') continue;  // a cell between two characters
            check(next < line.characters.size());
            const PrintedCharacter& c = line.characters[next++];
            check(c.byte == byte && c.pitch == run.pitch && c.x == run.x + static_cast<int>(i) * advance);
        }
    }
    check(next == line.characters.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Printout printout = readPrintout(std::string_view(reinterpret_cast<const char*>(data), size));
    check(printout.skippedControls >= 0 && static_cast<std::size_t>(printout.skippedControls) <= size);

    constexpr double tolerance = 1e-9;
    constexpr double points = 72;  // the PDF renderer's unit; the inch is the other's yardstick
    std::size_t printed = 0;
    for (const Page& page : printout.pages) {
        check(page.scale > 0 && page.scale <= 1 && page.linesPerPage >= 1);
        const Paper& paper = page.paper;
        const PageGeometry inches = geometryOf(page, 1), scaled = geometryOf(page, points);
        int previousRow = -1;
        for (const PrintedLine& line : page.lines) {
            check(line.row > previousRow && line.row < page.linesPerPage && !line.characters.empty());
            previousRow = line.row;
            check(inches.top(line.row) >= minimumMargin - tolerance);
            check(inches.top(line.row + 1) <= paper.heightInches - minimumMargin + tolerance);
            for (const PrintedCharacter& c : line.characters) {
                const int advance = advanceOf(c.pitch);
                check(printable(c.byte) && c.byte != ' ');
                check(c.x >= 0 && c.x + advance <= grid::carriageWidth);
                check(inches.left(c.x) >= minimumMargin - tolerance);
                check(inches.left(c.x) + inches.cellWidth(c.pitch) <= paper.widthInches - minimumMargin + tolerance);
                // Each renderer's unit places the character on the same spot of the paper.
                check(std::abs(scaled.left(c.x) - points * inches.left(c.x)) < 1e-6);
                check(std::abs(scaled.top(line.row) - points * inches.top(line.row)) < 1e-6);
            }
            printed += line.characters.size();
            checkRuns(line);
        }
    }
    check(printed <= size);
    return 0;
}
