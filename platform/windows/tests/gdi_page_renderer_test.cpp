// The pages drawn through GDI, recorded into enhanced metafiles (one a page) and read back:
// the text runs and where their characters sit, the paper of each page, and the PDF and page
// printer forms of the setting where the printer is missing.

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os_error.h"
#include "platform/printer.h"
#include "printout/printer_model.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/gdi_page_renderer.h"
#include "platform/windows/testing/metafile_pages.h"

namespace fs = std::filesystem;

namespace osv::windows {
namespace {

using testing::MetafilePages;
using testing::RecordedPage;

using printout::Orientation;
using printout::Paper;

std::vector<RecordedPage> draw(const std::string& bytes) {
    MetafilePages surface;
    drawPages(printout::readPrintout(bytes), surface);
    return surface.pages;
}

// Twentieths of a point: the drawing's own unit.
constexpr int perInch = 1440;

TEST(GdiPages, EachLineIsOneTextRunWithItsCharactersOnTheGrid) {
    const std::string bytes =
        "\x1b@" + std::string(30, ' ') + "O. S. V.\r\n\r\n"
        "OGGETTO: Versamento quote sociali anno 2024\r\n"
        "\x0f\xB3   1 0000001 ROSSI MARIO\xB3\r\n"
        "\xB3 Totali..  94,50 \x82\xB3\r\n"
        "\x12" "Distinti saluti.\x0c";
    const auto pages = draw(bytes);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::wstring> texts;
    for (const auto& run : pages[0].runs) texts.push_back(run.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"O. S. V.", L"OGGETTO: Versamento quote sociali anno 2024",
                                                L"\u2502   1 0000001 ROSSI MARIO\u2502",
                                                L"\u2502 Totali..  94,50 \u00e9\u2502", L"Distinti saluti."}));
    ASSERT_EQ(pages[0].runs.size(), 5u);

    // The grid where the printer model put it, the text centred across the sheet.
    const printout::Page page = printout::readPrintout(bytes).pages.at(0);
    const long left = std::lround(page.left * perInch);
    const long top = std::lround(page.top * perInch);
    const long line = perInch / 6;
    // Pica cells of 1/10 inch, condensed ones of 7/120 inch, from the left margin.
    EXPECT_EQ(pages[0].runs[0].reference.x, left + 30 * 144);
    EXPECT_EQ(pages[0].runs[1].reference.x, left);
    EXPECT_EQ(pages[0].runs[3].reference.x, left);
    for (int k : {0, 1, 4})
        for (INT dx : pages[0].runs[k].dx) EXPECT_EQ(dx, 144);
    for (int k : {2, 3})
        for (INT dx : pages[0].runs[k].dx) EXPECT_EQ(dx, 84);
    // One line apart, the blank line kept, every baseline within its own line.
    for (int k : {1, 2, 3, 4}) EXPECT_EQ(pages[0].runs[k].reference.y - pages[0].runs[k - 1].reference.y, k == 1 ? 2 * line : line);
    EXPECT_GT(pages[0].runs[0].reference.y, top);
    EXPECT_LE(pages[0].runs[0].reference.y, top + line);
}

TEST(GdiPages, EachPrintOutOnThePaperItNeedsAndBlankSheetForNothing) {
    std::string longLetter = "\x1b@";
    for (int n = 1; n <= 100; ++n) longLetter += "RIGA " + std::to_string(n) + "\r\n";
    longLetter += "\x0c";
    const std::string wide = "\x1b@\x0f" + std::string(192, '\xCD') + "\r\nTotali\x0c";
    const auto pages = draw(longLetter + wide);
    ASSERT_EQ(pages.size(), 3u);
    const Orientation expected[] = {Orientation::portrait, Orientation::portrait, Orientation::landscape};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pages[k].orientation, expected[k]) << k;
        const bool landscape = pages[k].frame.right - pages[k].frame.left > pages[k].frame.bottom - pages[k].frame.top;
        EXPECT_EQ(landscape, expected[k] == Orientation::landscape) << k;
    }
    // 66 lines on the first sheet, the rest on the second, none lost or repeated; each sheet of
    // the long print-out ends with its number, below the lines.
    ASSERT_EQ(pages[0].runs.size(), 67u);
    ASSERT_EQ(pages[1].runs.size(), 35u);
    EXPECT_EQ(pages[0].runs[65].text, L"RIGA 66");
    EXPECT_EQ(pages[1].runs.front().text, L"RIGA 67");
    EXPECT_EQ(pages[1].runs[33].text, L"RIGA 100");
    for (int k : {0, 1}) {
        EXPECT_EQ(pages[k].runs.back().text, k == 0 ? L"pag. 1 di 2" : L"pag. 2 di 2");
        EXPECT_GT(pages[k].runs.back().reference.y, pages[k].runs[pages[k].runs.size() - 2].reference.y);
    }
    // The wide line runs past where a portrait sheet ends, on the landscape one.
    ASSERT_EQ(pages[2].runs.size(), 2u);
    EXPECT_EQ(pages[2].runs[0].text, std::wstring(192, L'\u2550'));
    EXPECT_EQ(pages[2].runs[1].text, L"Totali");
    long right = pages[2].runs[0].reference.x;
    for (INT dx : pages[2].runs[0].dx) right += dx;
    EXPECT_GT(right, std::lround(printout::paperFor(Orientation::portrait).widthInches * perInch));
    EXPECT_LT(right, std::lround(printout::paperFor(Orientation::landscape).widthInches * perInch));

    const auto blank = draw("");
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(blank[0].runs.empty());
}

TEST(GdiPages, PrinterPaperFollowsThePage) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    choosePaper(mode, Orientation::landscape);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(mode.dmFields & (DM_ORIENTATION | DM_PAPERSIZE), static_cast<DWORD>(DM_ORIENTATION | DM_PAPERSIZE));
    choosePaper(mode, Orientation::portrait);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
}

// Wine has no printers here: the forms that print through one fail with 57 and say why.
TEST(GdiPages, MissingPrinterIsError57WithItsCauseAndLeavesNoFile) {
    ASSERT_FALSE(printerInstalled(pdfPrinterName)) << "this test wants a system without the PDF printer";
    osv::testing::TemporaryDirectory home;
    const std::string job = "\x1b@Totali\x0c";
    const std::pair<const char*, const char*> cases[] = {
        {"pdf:pdf", "\"Microsoft Print to PDF\" non \xC3\xA8 installata"},
        {"pagine:Nessuna Stampante Simile", "la stampante \"Nessuna Stampante Simile\" non \xC3\xA8 installata"},
        {"pagine:\"Laser Ufficio\"", "la stampante \"Laser Ufficio\" non \xC3\xA8 installata"},
        {"printer:Nessuna Stampante Simile", "la stampante \"Nessuna Stampante Simile\" non \xC3\xA8 installata"},
        {"pdf|copy con nul", "su Windows OSV_PRINTER=pdf|comando non c'\xC3\xA8"},
    };
    for (const auto& [setting, cause] : cases) {
        try {
            makePrinter(setting, home.path())->print(job);
            ADD_FAILURE() << setting << " printed";
        } catch (const OsError& error) {
            EXPECT_EQ(error.number(), errorNumber::deviceIoError) << setting;
            EXPECT_NE(error.detail().find(cause), std::string::npos) << setting << ": " << error.detail();
        }
    }
    EXPECT_TRUE(fs::is_empty(home.path()));
}

}  // namespace
}  // namespace osv::windows
