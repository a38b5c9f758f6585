// The printer model: ESC/P bytes laid on the printer's grid and broken into A4 pages.

#include <gtest/gtest.h>

#include <algorithm>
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
        // The page length, as other programs set it: in lines (ESC C n), or in inches (ESC C NUL
        // n), where a 12-inch form's n is the form feed's byte.
        {"page length in lines", "\x1b" "CBA", {"0: 0=A"}, 1},
        {"page length in inches", std::string("\x1b" "C\x00\x0c" "A", 5), {"0: 0=A"}, 1},
        // The spacing and skips of other programs: their amounts are no text, and no line end.
        {"intercharacter space", "\x1b 5A", {"0: 0=A"}, 1},
        {"skip and tab increment", std::string("\x1b" "f\x01\x0a" "A\x1b" "e\x00\x0c" "B", 10), {"0: 0=A 12=B"}, 2},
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
    // Past what is fitted on one page by drawing it smaller.
    std::string eightyLines;
    for (int n = 0; n < 80; ++n) eightyLines += "L" + std::to_string(n) + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> linesPerPage;  // printed lines on each page
    };
    const Case cases[] = {
        {"form feed ends a page; nothing after the last", "A\r\nB\x0c", {2}},
        {"a sheet fed blank between two pages stays", "A\x0c\x0c" "B\x0c", {1, 0, 1}},
        {"a full page goes on to the next", eightyLines, {66, 14}},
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
    // What follows a form feed starts the next page at its top left, wherever the last ended.
    const Printout fed = readPrintout("AB\r\nCD\x0c" "E");
    ASSERT_EQ(fed.pages.size(), 2u);
    EXPECT_EQ(describe(fed.pages[1]), std::vector<std::string>{"0: 0=E"});
    // The line after a full page is the first of the next.
    const Printout full = readPrintout(eightyLines);
    ASSERT_EQ(full.pages.size(), 2u);
    EXPECT_EQ(full.pages[0].lines.back().row, 65);
    EXPECT_EQ(full.pages[1].lines.front().row, 0);
    EXPECT_EQ(full.pages[1].lines.front().characters[1].byte, '6');
    EXPECT_EQ(full.pages[1].lines.front().characters[2].byte, '6');
}

TEST(PrinterModel, PaperAndScaleFollowTheTextPrintedAndKeepTheMarginsCentred) {
    struct Case {
        const char* name;
        std::string bytes;
        Orientation orientation;
        double scale;
        int linesPerPage;
    };
    const std::string wideTable = "\x0f" + std::string(192, '\xCD');
    const double mm = 1 / 25.4;
    const Case cases[] = {
        {"133 condensed characters: portrait, full size", "\x0f" + std::string(133, 'X'), Orientation::portrait, 1.0, 66},
        {"80 pica characters: portrait, a little smaller", std::string(80, 'X'), Orientation::portrait,
         (210 - 12) * mm / 8, 67},
        {"blanks before the text do not count", std::string(60, ' ') + std::string(70, 'X'), Orientation::portrait, 1.0,
         66},
        {"81 pica characters: landscape", std::string(81, 'X'), Orientation::landscape, 1.0, 45},
        {"192 condensed characters: landscape, full size", wideTable, Orientation::landscape, 1.0, 45},
        // The recipient block of the wide layout ends at pica column 128: 12.8 inches.
        {"128 pica characters: landscape, scaled to fit", wideTable + "\x12\r\n" + std::string(128, 'X'),
         Orientation::landscape, (297 - 12) * mm / 12.8, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printout printout = readPrintout(c.bytes);
        ASSERT_EQ(printout.pages.size(), 1u);
        const Page& page = printout.pages[0];
        EXPECT_EQ(page.paper.orientation, c.orientation);
        EXPECT_NEAR(page.scale, c.scale, 1e-9);
        EXPECT_EQ(page.linesPerPage, c.linesPerPage);
        // The printed text centred across the sheet, at least 6 mm from either edge.
        int leftmost = 1 << 30, rightmost = 0;
        for (const PrintedLine& line : page.lines)
            for (const PrintedCharacter& ch : line.characters) {
                leftmost = std::min(leftmost, ch.x);
                rightmost = std::max(rightmost, ch.x + advanceOf(ch.pitch));
            }
        const PageGeometry inches = geometryOf(page, 1);
        const double left = inches.left(leftmost), right = page.paper.widthInches - inches.left(rightmost);
        EXPECT_NEAR(left, right, 1e-9);
        EXPECT_GE(left, 6 * mm - 1e-9);
        EXPECT_GE(inches.top(0), 6 * mm);
        EXPECT_LE(inches.top(page.linesPerPage), page.paper.heightInches - 6 * mm + 1e-9);
    }
    // Two print-outs of one stream each get their own paper.
    const Printout both = readPrintout("\x1b@" + std::string(81, 'X') + "\x0c\x1b@" + "narrow\x0c");
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(both.pages[0].paper.orientation, Orientation::landscape);
    EXPECT_EQ(both.pages[1].paper.orientation, Orientation::portrait);
}

// A form of `before` plain lines, a framed table of `tableRows` rows (top, rows, bottom), and a
// tail of `tail` lines, one printed line a row; the tail may end on a line to sign on.
std::string formWithTable(int before, int tableRows, int tail, bool signingLine = false) {
    std::string bytes = "\x1b@";
    for (int n = 0; n < before; ++n) bytes += "P" + std::to_string(n) + "\r\n";
    bytes += "\xD5\xCD\xCD\xB8\r\n";
    for (int n = 0; n < tableRows; ++n) bytes += "\xB3T" + std::to_string(n) + "\xB3\r\n";
    bytes += "\xD4\xCD\xCD\xBE\r\n";
    for (int n = 0; n < tail; ++n)
        bytes += (signingLine && n == tail - 1 ? std::string("\xC4\xC4\xC4") : "E" + std::to_string(n)) + "\r\n";
    return bytes + "\x0c";
}

// Like formWithTable, each of the table's `tableRows` rows on two lines: a number and a name,
// then an address further in, as the 80-column letter prints a payment.
std::string formWithTwoLineRows(int before, int tableRows, int tail) {
    std::string bytes = "\x1b@";
    for (int n = 0; n < before; ++n) bytes += "P" + std::to_string(n) + "\r\n";
    bytes += "\xD5\xCD\xCD\xCD\xB8\r\n";
    for (int n = 0; n < tableRows; ++n) {
        bytes += "\xB3" + std::to_string(n) + " N\xB3\r\n";
        bytes += "\xB3   A" + std::to_string(n) + "\xB3\r\n";
    }
    bytes += "\xD4\xCD\xCD\xCD\xBE\r\n";
    for (int n = 0; n < tail; ++n) bytes += "E" + std::to_string(n) + "\r\n";
    return bytes + "\x0c";
}

std::string plainLines(int count) {
    std::string bytes = "\x1b@";
    for (int n = 0; n < count; ++n) bytes += "E" + std::to_string(n) + "\r\n";
    return bytes + "\x0c";
}

std::string firstWord(const PrintedLine& line) {
    std::string text;
    for (const PrintedCharacter& c : line.characters) text += static_cast<char>(c.byte);
    return text;
}

TEST(PrinterModel, TailAfterTheLastTableNeverStandsAloneAndALittleMoreThanAPageIsFitted) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> linesOnPages;
        std::vector<std::string> firstLines;  // of each page
        int linesPerPage;
    };
    const Case cases[] = {
        {"66 lines: one page at full size", formWithTable(40, 20, 4), {66}, {"P0"}, 66},
        {"73 lines: one page, drawn smaller", formWithTable(40, 27, 4), {73}, {"P0"}, 73},
        // The break would leave three rows with the bottom and the tail: nine go with them.
        {"74 lines: nine table rows go with the tail", formWithTable(40, 28, 4, true), {60, 14}, {"P0", "\xB3T19\xB3"}, 66},
        {"the break right after the bottom line", formWithTable(40, 24, 8), {56, 18}, {"P0", "\xB3T15\xB3"}, 66},
        {"a short table goes whole, top line first", formWithTable(60, 3, 12), {60, 17}, {"P0", "\xD5\xCD\xCD\xB8"}, 66},
        {"a break well before the table stays", formWithTable(100, 20, 4), {66, 60}, {"P0", "P66"}, 66},
        {"a tail longer than a page runs on", formWithTable(5, 3, 130), {66, 66, 8}, {"P0", "E56", "E122"}, 66},
        {"no table: the page is full", plainLines(74), {66, 8}, {"E0", "E66"}, 66},
        // A row's second line never starts a page: the break goes before the row's first.
        {"a break within a two-line row", formWithTwoLineRows(10, 40, 4), {65, 31}, {"P0", "\xB3" "27N\xB3"}, 66},
        {"the tail's rows begin with a whole row", formWithTwoLineRows(45, 12, 4), {60, 15}, {"P0", "\xB3" "7N\xB3"}, 66},
        {"a break between two rows stays", formWithTwoLineRows(11, 40, 4), {66, 31}, {"P0", "\xB3" "27N\xB3"}, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printout printout = readPrintout(c.bytes);
        std::vector<std::size_t> counts;
        std::vector<std::string> firsts;
        for (const Page& page : printout.pages) {
            counts.push_back(page.lines.size());
            firsts.push_back(page.lines.empty() ? "" : firstWord(page.lines.front()));
            EXPECT_EQ(page.linesPerPage, c.linesPerPage);
            if (!page.lines.empty()) {
                EXPECT_LT(page.lines.back().row, page.linesPerPage);
            }
        }
        EXPECT_EQ(counts, c.linesOnPages);
        EXPECT_EQ(firsts, c.firstLines);
    }
}

// Each print-out of more than one page numbers its pages in the bottom margin: below the grid
// the printer prints, within the 6 mm blank every printer prints inside, centred.
TEST(PrinterModel, PagesOfAPrintOutOfMoreThanOnePageAreNumberedInTheBottomMargin) {
    const std::string longOne = formWithTwoLineRows(10, 70, 4);  // 157 lines: three pages
    const std::string wide = "\x1b@\x0f" + std::string(200, '\xCD') + "\r\n" + formWithTable(80, 40, 4).substr(2);
    const Printout printout = readPrintout(longOne + "\x1b@" + "one page\x0c" + wide);
    std::vector<std::string> footers;
    for (const Page& page : printout.pages) {
        const auto footer = footerOf(page);
        footers.push_back(footer ? footer->text : "");
        if (!footer) continue;
        SCOPED_TRACE(footer->text);
        const double mm = 1 / 25.4;
        const double gridBottom = geometryOf(page, 1).top(page.linesPerPage);
        EXPECT_GE(footer->top, gridBottom);
        EXPECT_LE(footer->top + footer->height, page.paper.heightInches - 6 * mm);
        EXPECT_GE(footer->height, 1.6 * mm);  // 6 points of text at the least
        const double right = footer->left + footer->cellWidth * static_cast<double>(footer->text.size());
        EXPECT_NEAR(footer->left, page.paper.widthInches - right, 1e-9);
    }
    EXPECT_EQ(footers, (std::vector<std::string>{"pag. 1 di 3", "pag. 2 di 3", "pag. 3 di 3", "", "pag. 1 di 3",
                                                 "pag. 2 di 3", "pag. 3 di 3"}));
    EXPECT_EQ(printout.pages[4].paper.orientation, Orientation::landscape);
}

}  // namespace
}  // namespace osv::printout
