// The pages drawn as PDF, looked at through poppler's tools: the text a reader finds and copies,
// the paper, and the table's lines joining.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "printout/pdf_renderer.h"
#include "printout/testing/pdf_tools.h"
#include "testing/files.h"

namespace osv::printout {
namespace {

using osv::testing::GreyImage;

#define SKIP_WITHOUT_PDF_TOOLS() \
    if (!osv::testing::pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm, pdfinfo) not installed"

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\f") lines.push_back(line);
    return lines;
}

TEST(PdfRenderer, TextIsFoundAndCopiedLineByLine) {
    SKIP_WITHOUT_PDF_TOOLS();
    osv::testing::TemporaryDirectory dir;
    const std::string bytes =
        "\x1b@" + std::string(30, ' ') + "O. S. V.\r\n\r\n"
        "OGGETTO: Versamento quote sociali anno 2024\r\n"
        "\x0f\xB3   1 0000001 ROSSI MARIO\xB3\r\n"
        "\xB3 Totali..  94,50 \x82\xB3\r\n"
        "\x12" "Distinti saluti.\x0c";
    osv::testing::writeBytes(dir.path() / "a.pdf", printoutToPdf(bytes));
    // Each line whole, its words with their blanks, the box and code page 437 characters as
    // the characters they are.
    EXPECT_EQ(textLines(osv::testing::pdfText(dir.path() / "a.pdf")),
              (std::vector<std::string>{"O. S. V.", "OGGETTO: Versamento quote sociali anno 2024",
                                        "\u2502 1 0000001 ROSSI MARIO\u2502", "\u2502 Totali.. 94,50 \u00e9\u2502",
                                        "Distinti saluti."}));
}

TEST(PdfRenderer, EachPrintOutOnTheA4SheetsItNeeds) {
    SKIP_WITHOUT_PDF_TOOLS();
    osv::testing::TemporaryDirectory dir;
    std::string longLetter = "\x1b@";
    for (int n = 1; n <= 100; ++n) longLetter += "RIGA " + std::to_string(n) + "\r\n";
    longLetter += "\x0c";
    const std::string wide = "\x1b@\x0f" + std::string(192, '\xCD') + "\x0c";
    osv::testing::writeBytes(dir.path() / "b.pdf", printoutToPdf(longLetter + wide));
    const auto pages = osv::testing::pdfPages(dir.path() / "b.pdf");
    ASSERT_EQ(pages.size(), 3u);
    for (int k : {0, 1}) {
        EXPECT_NEAR(pages[k].width, 595.3, 0.5);
        EXPECT_NEAR(pages[k].height, 841.9, 0.5);
    }
    EXPECT_NEAR(pages[2].width, 841.9, 0.5);
    EXPECT_NEAR(pages[2].height, 595.3, 0.5);
    // 66 lines on the first sheet, the rest on the second, none lost or repeated; each sheet of
    // the long print-out ends with its number, the wide one alone has none.
    const auto first = textLines(osv::testing::pdfText(dir.path() / "b.pdf", 1, 1));
    const auto second = textLines(osv::testing::pdfText(dir.path() / "b.pdf", 2, 2));
    ASSERT_EQ(first.size(), 67u);
    ASSERT_EQ(second.size(), 35u);
    EXPECT_EQ(first[65], "RIGA 66");
    EXPECT_EQ(first.back(), "pag. 1 di 2");
    EXPECT_EQ(second.front(), "RIGA 67");
    EXPECT_EQ(second[33], "RIGA 100");
    EXPECT_EQ(second.back(), "pag. 2 di 2");
    EXPECT_EQ(osv::testing::pdfText(dir.path() / "b.pdf", 3, 3).find("pag."), std::string::npos);
}

TEST(PdfRenderer, NothingToPrintGivesOneBlankSheet) {
    SKIP_WITHOUT_PDF_TOOLS();
    osv::testing::TemporaryDirectory dir;
    osv::testing::writeBytes(dir.path() / "c.pdf", printoutToPdf(""));
    EXPECT_EQ(osv::testing::pdfPages(dir.path() / "c.pdf").size(), 1u);
    EXPECT_EQ(textLines(osv::testing::pdfText(dir.path() / "c.pdf")), std::vector<std::string>{});
}

// A frame of box-drawing characters in both pitches, rendered finely: every pixel row along a
// side and every pixel column along a rule must hold ink, or the table would show gaps.
TEST(PdfRenderer, BoxDrawingLinesJoinWithoutGaps) {
    SKIP_WITHOUT_PDF_TOOLS();
    osv::testing::TemporaryDirectory dir;
    const std::string frame = "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xB8\r\n"
                              "\xB3      \xB3\r\n"
                              "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xB4\r\n"
                              "\xB3      \xB3\r\n"
                              "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xBE\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int advance;  // 1/120 inch
    };
    for (const Case& c : {Case{"pica", "\x1b@" + frame + "\x0c", 12}, Case{"condensed", "\x1b@\x0f" + frame + "\x0c", 7}}) {
        SCOPED_TRACE(c.name);
        const int dpi = 300;
        const Printout printout = readPrintout(c.bytes);
        ASSERT_EQ(printout.pages.size(), 1u);
        osv::testing::writeBytes(dir.path() / "box.pdf", renderPdf(printout));
        // The frame is small, centred across the sheet: the picture runs from the edge to past it.
        const GreyImage page = osv::testing::renderPage(dir.path() / "box.pdf", 1, dpi, dir.path() / "box.png",
                                                        static_cast<int>(printout.pages[0].left * dpi) + 400, 400);
        const auto px = [&](double inches) { return static_cast<int>(inches * dpi); };
        const double cell = c.advance / 120.0, line = 1 / 6.0;
        const int left = px(printout.pages[0].left), top = px(printout.pages[0].top);
        const auto inkInColumns = [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                if (page.at(x, y) < 128) return true;
            return false;
        };
        const auto inkInRows = [&](int x, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                if (page.at(x, y) < 128) return true;
            return false;
        };
        // The sides: from the middle of the top line to the middle of the bottom line.
        for (int side : {0, 7}) {
            const int x0 = left + px(side * cell), x1 = left + px((side + 1) * cell);
            for (int y = top + px(line / 2); y < top + px(4.5 * line); ++y)
                ASSERT_TRUE(inkInColumns(y, x0, x1)) << "gap in side " << side << " at pixel row " << y;
        }
        // The rules: from the middle of the first cell to the middle of the last.
        for (int row : {0, 2, 4}) {
            const int y0 = top + px(row * line), y1 = top + px((row + 1) * line);
            for (int x = left + px(cell / 2); x < left + px(7.5 * cell); ++x)
                ASSERT_TRUE(inkInRows(x, y0, y1)) << "gap in rule " << row << " at pixel column " << x;
        }
    }
}

}  // namespace
}  // namespace osv::printout
