// The printer model: ESC/P bytes laid on the printer's grid and broken into A4 pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printout/printer_model.h"

namespace osv::printout {
namespace {

// A page's lines as text: "row:x=c x=c ...", condensed characters marked with '.'.
std::vector<std::string> describe(const Page& page) {
    std::vector<std::string> out;
    for (const PrintedLine& line : page.lines) {
        std::string text = std::to_string(line.row) + ":";
        for (const PrintedCharacter& c : line.characters)
            text += " " + std::to_string(c.x) + (c.pitch == Pitch::condensed ? "." : "=") + static_cast<char>(c.byte);
        out.push_back(text);
    }
    return out;
}

TEST(PrinterModel, LaysTextOnTheGridAndPassesOverWhatItDoesNotKnow) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        long skipped;
    };
    const Case cases[] = {
        {"pica, blanks and line ends", "\x1b@A B\r\nC", {"0: 0=A 24=B", "1: 0=C"}, 0},
        {"condensed on and off", "\x0f" "AB\x12" "C", {"0: 0.A 7.B 14=C"}, 0},
        {"reset leaves condensed", "\x0f\x1b@B", {"0: 0=B"}, 0},
        {"line feed returns the carriage", "AB\nC", {"0: 0=A 12=B", "1: 0=C"}, 0},
        {"carriage return overprints", "AB\r__", {"0: 0=A 12=B 0=_ 12=_"}, 0},
        {"blank lines keep their place", "A\r\n\r\n\r\nB", {"0: 0=A", "3: 0=B"}, 0},
        {"code page 437 bytes print", "\xB3\xC4\x82", {"0: 0=\xB3 12=\xC4 24=\x82"}, 0},
        {"control bytes", std::string("A\x08\x09\x00\x0e\x7f" "B", 7), {"0: 0=A 12=B"}, 5},
        {"escape without parameters", "\x1b" "EA\x1b" "F", {"0: 0=A"}, 2},
        {"escape with one parameter", "\x1b!\x0f" "A\x1b" "3\x0c" "B", {"0: 0=A 12=B"}, 2},
        {"bit image data", std::string("\x1bK\x03\x00\x0c\x0a\x0f" "A", 8), {"0: 0=A"}, 1},
        {"tab stops up to NUL", std::string("\x1b" "D\x08\x10\x00" "A", 6), {"0: 0=A"}, 1},
        {"cut short at the end", "A\x1b", {"0: 0=A"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printout printout = readPrintout(c.bytes);
        ASSERT_EQ(printout.pages.size(), 1u);
        EXPECT_EQ(describe(printout.pages[0]), c.lines);
        EXPECT_EQ(printout.skippedControls, c.skipped);
    }
}

TEST(PrinterModel, LineLongerThanTheCarriageWrapsAsThePrinterWould) {
    const Printout printout = readPrintout(std::string(137, 'X'));
    ASSERT_EQ(printout.pages.size(), 1u);
    const auto& lines = printout.pages[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].characters.size(), 136u);
    EXPECT_EQ(lines[0].characters.back().x, 135 * 12);
    EXPECT_EQ(lines[1].row, 1);
    EXPECT_EQ(lines[1].characters.size(), 1u);
    EXPECT_EQ(lines[1].characters[0].x, 0);
}

TEST(PrinterModel, PagesBreakAtFormFeedsFullPagesAndNewPrintOuts) {
    std::string seventyLines;
    for (int n = 0; n < 70; ++n) seventyLines += "L" + std::to_string(n) + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> linesPerPage;  // printed lines on each page
    };
    const Case cases[] = {
        {"form feed ends a page; nothing after the last", "A\r\nB\x0c", {2}},
        {"a sheet fed blank between two pages stays", "A\x0c\x0c" "B\x0c", {1, 0, 1}},
        {"a full page goes on to the next", seventyLines, {66, 4}},
        {"each print-out on a sheet of its own", "\x1b@A\r\n\x1b@B\x0c\x1b@C", {1, 1, 1}},
        {"nothing printed, no page", "\x1b@\x0f\r\n\x0c\x1b@", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printout printout = readPrintout(c.bytes);
        std::vector<std::size_t> counts;
        for (const Page& page : printout.pages) counts.push_back(page.lines.size());
        EXPECT_EQ(counts, c.linesPerPage);
    }
    // The line after a full page is the first of the next.
    const Printout full = readPrintout(seventyLines);
    ASSERT_EQ(full.pages.size(), 2u);
    EXPECT_EQ(full.pages[0].lines.back().row, 65);
    EXPECT_EQ(full.pages[1].lines.front().row, 0);
    EXPECT_EQ(full.pages[1].lines.front().characters[1].byte, '6');
    EXPECT_EQ(full.pages[1].lines.front().characters[2].byte, '6');
}

TEST(PrinterModel, PaperFollowsTheWidestLineOfEachPrintOut) {
    struct Case {
        const char* name;
        std::string bytes;
        Orientation orientation;
        double scale;
        int linesPerPage;
    };
    const std::string wideTable = "\x0f" + std::string(192, '\xCD');
    const Case cases[] = {
        {"80 pica characters: portrait", std::string(80, 'X'), Orientation::portrait, 1.0, 66},
        {"133 condensed characters: portrait", "\x0f" + std::string(133, 'X'), Orientation::portrait, 1.0, 66},
        {"81 pica characters: landscape", std::string(81, 'X'), Orientation::landscape, 1.0, 45},
        {"192 condensed characters: landscape, full size", wideTable, Orientation::landscape, 1.0, 45},
        // The recipient block of the wide layout ends at pica column 128: 12.8 inches.
        {"128 pica characters: landscape, scaled to fit", wideTable + "\x12\r\n" + std::string(128, 'X'),
         Orientation::landscape, 11.2 / 12.8, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printout printout = readPrintout(c.bytes);
        ASSERT_EQ(printout.pages.size(), 1u);
        const Page& page = printout.pages[0];
        EXPECT_EQ(page.paper.orientation, c.orientation);
        EXPECT_NEAR(page.scale, c.scale, 1e-9);
        EXPECT_EQ(page.linesPerPage, c.linesPerPage);
        // Every line fits between the margins.
        EXPECT_LE(page.paper.leftMargin * 2 + page.paper.printableWidth, page.paper.widthInches + 1e-9);
    }
    // Two print-outs of one stream each get their own paper.
    const Printout both = readPrintout("\x1b@" + std::string(81, 'X') + "\x0c\x1b@" + "narrow\x0c");
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(both.pages[0].paper.orientation, Orientation::landscape);
    EXPECT_EQ(both.pages[1].paper.orientation, Orientation::portrait);
}

}  // namespace
}  // namespace osv::printout
