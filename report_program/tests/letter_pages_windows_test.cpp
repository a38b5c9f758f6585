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
        EXPECT_EQ(pages.size(), layout.eightyColumns ? 5u : 4u);
        std::string all;
        for (const auto& page : pages) {
            EXPECT_FALSE(page.runs.empty());
            all += windows::testing::textOf(page);
        }
        EXPECT_EQ(firstMissing(all, expectedInOrder(letter, layout.eightyColumns)), "");
    }
}

}  // namespace
}  // namespace osv::testing
