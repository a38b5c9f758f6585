// The printed letter drawn as PDF pages: the bytes PRNQUOTE sends, through the printer model
// and the renderer, looked at as a reader would (poppler's pdftoppm, pdftotext, pdfinfo).
//
// The reference pictures in tests/golden are pages rendered at 50 dpi in grey; after a
// deliberate change of the drawing, write them again with OSV_UPDATE_GOLDEN=1 and look at them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "code_page/code_page_437.h"
#include "platform/printer.h"
#include "printout/pdf_renderer.h"
#include "printout/testing/pdf_tools.h"
#include "report_program/report_program.h"
#include "report_program/tests/letter_sample.h"
#include "report_program/tests/report_fixture.h"

namespace fs = std::filesystem;

namespace osv::testing {
namespace {

#define SKIP_WITHOUT_PDF_TOOLS() \
    if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm, pdfinfo) not installed"

TEST(LetterPdf, BothLayoutsLookAsTheReferencePages) {
    SKIP_WITHOUT_PDF_TOOLS();
    ReportFixture fixture;
    fixture.payments = fourPayments();
    TemporaryDirectory dir;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        const fs::path pdf = dir.path() / "letter.pdf";
        writeBytes(pdf, printout::printoutToPdf(printLetter(fixture, layout.answer).bytes));
        const auto pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, layout.width, 0.5);
        EXPECT_NEAR(pages[0].height, layout.height, 0.5);

        const GreyImage page = renderPage(pdf, 1, 50, dir.path() / layout.golden);
        const fs::path reference = fs::path(OSV_GOLDEN_DIR) / layout.golden;
        if (std::getenv("OSV_UPDATE_GOLDEN")) {
            fs::copy_file(dir.path() / layout.golden, reference, fs::copy_options::overwrite_existing);
            continue;
        }
        // Rendering may differ by a shade at the edges of the characters, never by a line.
        EXPECT_LE(differingShare(page, readPng(reference), 64), 0.002);
    }
}

TEST(LetterPdf, TextHoldsTheWholeLetterInOrder) {
    SKIP_WITHOUT_PDF_TOOLS();
    ReportFixture fixture;
    fixture.payments = fourPayments();
    TemporaryDirectory dir;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        const Letter letter = printLetter(fixture, layout.answer);
        const fs::path pdf = dir.path() / "letter.pdf";
        writeBytes(pdf, printout::printoutToPdf(letter.bytes));
        const std::string text = pdfText(pdf);
        EXPECT_EQ(firstMissing(text, expectedInOrder(letter, layout.eightyColumns)), "") << text;
        // A member is found by name, and the table's frame is there as the characters it is.
        EXPECT_NE(text.find("ESPOSITO LUCIA"), std::string::npos);
        EXPECT_NE(text.find("\u2552\u2550\u2550\u2550"), std::string::npos);
    }
}

TEST(LetterPdf, LongLetterRunsOnOverPagesLosingNothing) {
    SKIP_WITHOUT_PDF_TOOLS();
    ReportFixture fixture;
    for (int n = 1; n <= 150; ++n) fixture.payments.push_back(samplePayment(n));
    TemporaryDirectory dir;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        const Letter letter = printLetter(fixture, layout.answer);
        const fs::path pdf = dir.path() / "long.pdf";
        writeBytes(pdf, printout::printoutToPdf(letter.bytes));
        const auto pages = pdfPages(pdf);
        // 80 columns: 26 letter lines and 2 rows a payment, 66 lines a page less the odd line
        // left blank so that no payment is parted from its address; wide: 1 row a payment, 52
        // lines a page (the letter scaled to fit the recipient block's pica line).
        EXPECT_EQ(pages.size(), layout.eightyColumns ? 6u : 4u);
        std::string pageBreaks;  // the text of every page, one after the other
        for (std::size_t p = 1; p <= pages.size(); ++p) {
            const std::string page = pdfText(pdf, static_cast<int>(p), static_cast<int>(p));
            EXPECT_FALSE(words(page).empty()) << "page " << p << " is blank";
            pageBreaks += page;
        }
        EXPECT_EQ(firstMissing(pageBreaks, expectedInOrder(letter, layout.eightyColumns)), "");
        // No row printed twice across a page break.
        for (const char* name : {"SOCIO NUMERO 1 ", "SOCIO NUMERO 67 ", "SOCIO NUMERO 150 "}) {
            const std::string all = words(pageBreaks) + " ";
            const std::size_t first = all.find(name);
            ASSERT_NE(first, std::string::npos) << name;
            EXPECT_EQ(all.find(name, first + 1), std::string::npos) << name;
        }
    }
}

// Every length of letter from one payment to sixty, in both layouts, as an office printer
// prints it: no word within 6 mm of any edge of any page (page numbers included), the page that
// says "Distinti saluti." never without a payment row above it, every page of a longer letter
// numbered, and no page starting with a payment's address.
TEST(LetterPdf, EveryLengthKeepsItsMarginsAndSignsAPageWithPayments) {
    SKIP_WITHOUT_PDF_TOOLS();
    TemporaryDirectory dir;
    const fs::path pdf = dir.path() / "letter.pdf";
    const double margin = 6 * 72 / 25.4 - 1e-3;  // points, less what pdftotext rounds away
    for (const Layout& layout : layouts) {
        ReportFixture fixture;
        for (int count = 1; count <= 60; ++count) {
            SCOPED_TRACE(std::string(layout.golden) + ", payments: " + std::to_string(count));
            fixture.payments.push_back(samplePayment(count));
            const Letter letter = printLetter(fixture, layout.answer);
            writeBytes(pdf, printout::printoutToPdf(letter.bytes));
            const auto pages = pdfWords(pdf);
            ASSERT_FALSE(pages.empty());
            int greetingPage = 0;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                for (const PdfWord& word : pages[p].words) {
                    EXPECT_GE(word.xMin, margin) << "page " << p + 1 << ": " << word.text;
                    EXPECT_GE(word.yMin, margin) << "page " << p + 1 << ": " << word.text;
                    EXPECT_LE(word.xMax, pages[p].width - margin) << "page " << p + 1 << ": " << word.text;
                    EXPECT_LE(word.yMax, pages[p].height - margin) << "page " << p + 1 << ": " << word.text;
                    if (word.text == "Distinti") greetingPage = static_cast<int>(p) + 1;
                }
            }
            ASSERT_NE(greetingPage, 0);
            const std::string page = pdfText(pdf, greetingPage, greetingPage);
            EXPECT_GT(paymentRowsIn(page, letter), 0) << "page " << greetingPage << " of " << pages.size() << ": " << page;
            std::vector<std::string> pageTexts;
            for (std::size_t p = 1; p <= pages.size(); ++p)
                pageTexts.push_back(pdfText(pdf, static_cast<int>(p), static_cast<int>(p)));
            EXPECT_EQ(pageFaults(pageTexts), "");
        }
    }
}

TEST(LetterPdf, PrinterSettingFormsTakeTheLetterFromTheProgram) {
    SKIP_WITHOUT_PDF_TOOLS();
    ReportFixture fixture;
    fixture.payments = fourPayments();
    TemporaryDirectory dir;
    const auto toFolder = makePrinter("pdf:stampe", dir.path());
    const auto toCommand = makePrinter("pdf|cat > '" + (dir.path() / "spooled.pdf").string() + "'", dir.path());
    const Letter narrow = printLetter(fixture, "S", toFolder.get());
    const Letter wide = printLetter(fixture, "N", toCommand.get());
    std::vector<fs::path> files(fs::directory_iterator(dir.path() / "stampe"), fs::directory_iterator{});
    ASSERT_EQ(files.size(), 1u);
    for (const auto& [pdf, letter, eightyColumns] :
         {std::tuple{files[0], narrow, true}, std::tuple{dir.path() / "spooled.pdf", wide, false}}) {
        SCOPED_TRACE(pdf.string());
        EXPECT_EQ(firstMissing(pdfText(pdf), expectedInOrder(letter, eightyColumns)), "");
        // It says what it is, so a mail client or an archive shows it by name.
        EXPECT_EQ(pdfInfoField(pdf, "Title"),
                  "Versamento quote sociali anno 2024 - Soci OSV Ordinari, Familiari, Juniores, OSV RADIO CLUB e "
                  "nuove adesioni.");
        EXPECT_EQ(pdfInfoField(pdf, "Author"), "SEZIONE DI PESCARA - CODICE PE01");
        EXPECT_EQ(pdfInfoField(pdf, "Creator"), "O.S.V. 1.4");
    }
    EXPECT_TRUE(files[0].filename().string().starts_with("stampa-2024-2")) << files[0];
}

}  // namespace
}  // namespace osv::testing
