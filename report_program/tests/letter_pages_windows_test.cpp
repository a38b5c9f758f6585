// The printed letter drawn as pages through the Windows printing system's drawing calls: the
// bytes PRNQUOTE sends, through the printer model and the GDI drawing, recorded into metafiles
// and read back as a reader of the PDF printer's file would find the text.

#include <gtest/gtest.h>

#include <string>

#include "printout/printer_model.h"
#include "platform/windows/gdi_page_renderer.h"
#include "platform/windows/testing/metafile_pages.h"
#include "report_program/tests/letter_sample.h"
#include "report_program/tests/report_fixture.h"

namespace osv::testing {
namespace {

using windows::testing::MetafilePages;

std::vector<windows::testing::RecordedPage> drawLetter(const Letter& letter) {
    MetafilePages surface;
    windows::drawPages(printout::readPrintout(letter.bytes), surface);
    return surface.pages;
}

TEST(LetterPages, TextHoldsTheWholeLetterInOrderOnThePaperOfItsLayout) {
    ReportFixture fixture;
    fixture.payments = fourPayments();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        const Letter letter = printLetter(fixture, layout.answer);
        const auto pages = drawLetter(letter);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].orientation,
                  layout.eightyColumns ? printout::Orientation::portrait : printout::Orientation::landscape);
        // The metafile's frame in 0.01 mm against A4 in points.
        EXPECT_NEAR((pages[0].frame.right - pages[0].frame.left) / 100.0, layout.width * 25.4 / 72, 0.5);
        EXPECT_NEAR((pages[0].frame.bottom - pages[0].frame.top) / 100.0, layout.height * 25.4 / 72, 0.5);
        const std::string text = windows::testing::textOf(pages[0]);
        EXPECT_EQ(firstMissing(text, expectedInOrder(letter, layout.eightyColumns)), "") << text;
        EXPECT_NE(text.find("ESPOSITO LUCIA"), std::string::npos);
        EXPECT_NE(text.find("\u2552\u2550\u2550\u2550"), std::string::npos);
    }
}

TEST(LetterPages, LongLetterRunsOnOverPagesLosingNothing) {
    ReportFixture fixture;
    for (int n = 1; n <= 150; ++n) fixture.payments.push_back(samplePayment(n));
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        const Letter letter = printLetter(fixture, layout.answer);
        const auto pages = drawLetter(letter);
        EXPECT_EQ(pages.size(), layout.eightyColumns ? 6u : 4u);  // as the PDF has them
        std::string all;
        for (const auto& page : pages) {
            EXPECT_FALSE(page.runs.empty());
            all += windows::testing::textOf(page);
        }
        EXPECT_EQ(firstMissing(all, expectedInOrder(letter, layout.eightyColumns)), "");
    }
}

// The same geometry as the PDF: every length of letter from one payment to sixty keeps its text
// 6 mm from the sheet's sides, the page that says "Distinti saluti." holds a payment row, every
// page of a longer letter is numbered and none starts with a payment's address.
TEST(LetterPages, EveryLengthKeepsItsMarginsAndSignsAPageWithPayments) {
    const double margin = 6 * 1440 / 25.4;  // twentieths of a point
    for (const Layout& layout : layouts) {
        ReportFixture fixture;
        for (int count = 1; count <= 60; ++count) {
            SCOPED_TRACE(std::string(layout.golden) + ", payments: " + std::to_string(count));
            fixture.payments.push_back(samplePayment(count));
            const Letter letter = printLetter(fixture, layout.answer);
            const auto pages = drawLetter(letter);
            int greetingPage = 0;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const double width = (pages[p].frame.right - pages[p].frame.left) / 2540.0 * 1440;
                for (const auto& run : pages[p].runs) {
                    long right = run.reference.x;
                    for (INT dx : run.dx) right += dx;
                    EXPECT_GE(run.reference.x, margin - 1) << "page " << p + 1;
                    EXPECT_LE(right, width - margin + 1) << "page " << p + 1;
                }
                if (windows::testing::textOf(pages[p]).find("Distinti saluti.") != std::string::npos)
                    greetingPage = static_cast<int>(p) + 1;
            }
            ASSERT_NE(greetingPage, 0);
            EXPECT_GT(paymentRowsIn(windows::testing::textOf(pages[greetingPage - 1]), letter), 0)
                << "page " << greetingPage << " of " << pages.size();
            std::vector<std::string> pageTexts;
            for (const auto& page : pages) pageTexts.push_back(windows::testing::textOf(page));
            EXPECT_EQ(pageFaults(pageTexts), "");
        }
    }
}

}  // namespace
}  // namespace osv::testing
