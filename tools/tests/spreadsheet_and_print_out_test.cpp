// osvdata's csv and its summary of captured print-outs, checked against what PRNQUOTE itself
// writes: its report work file and its letters, made by running it on the demo suite home.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/directory.h"
#include "platform/record_file.h"
#include "platform/testing/test_platform.h"
#include "report_program/report_program.h"
#include "tools/data_viewer.h"
#include "tools/demo_suite.h"
#include "tools/spreadsheet_export.h"
#include "tools/workbook_application.h"

namespace osv {
namespace {

namespace fs = std::filesystem;
using spreadsheetExport::decimalCommaNumber;

// Splits CSV text into rows on CR LF and drops the separators. Every row, the last one included,
// must end with CR LF: "a\r\nb\r\n" gives {"a","b"} with start reaching size 6, while "a\r\nb"
// gives {"a"} and fails the check because start stops at 3. Empty text gives no rows and passes.
std::vector<std::string> rowsOf(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    // end is set inside the condition, and start then jumps past the two separator bytes.
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(csv.substr(start, end - start));
    // If start has not reached the end, text after the last CR LF was not returned as a row, and
    // the check reports it.
    EXPECT_EQ(start, csv.size()) << "the last row has no CR LF";
    return rows;
}

// Splits a row on every semicolon, including one inside quotes, so it only works on rows whose
// text holds none. The piece after the last semicolon is always added: "" gives one empty cell and
// "a;" gives {"a",""}.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t end; (end = row.find(';', start)) != std::string::npos; start = end + 1)
        cells.push_back(row.substr(start, end - start));
    cells.push_back(row.substr(start));
    return cells;
}

// The value of a number cell: digits with a decimal comma, nothing else.
double numberIn(std::string cell) {
    // Only digits, a minus sign and the decimal comma are allowed, so a quoted text cell fails
    // here. The comma then becomes a point so std::stod can read it: "41,00" gives 41.0.
    EXPECT_EQ(cell.find_first_not_of("-0123456789,"), std::string::npos) << cell;
    if (const auto comma = cell.find(','); comma != std::string::npos) cell[comma] = '.';
    return std::stod(cell);
}

// What one CSV export returned: its status, the CSV text written to the output stream, and the
// messages written to the error stream.
struct Exported {
    int status;
    std::string csv, err;
};

// No output path is given, so the CSV goes to the stream. false keeps a cut-short report refused;
// the cut-short test passes true to have it written anyway.
Exported exportCsv(const fs::path& input) {
    std::ostringstream out, err;
    const int status = spreadsheetExport::exportCsv(input, std::nullopt, false, out, err);
    return {status, out.str(), err.str()};
}

// PRNQUOTE on the demo suite home with 2025 as its work archive.
class DemoReportTest : public ::testing::Test {
protected:
    // selarchi.dat names 2025.osv, so that folder is the work archive that readStartupData reads.
    // The payment and report files are opened after that, so every test starts with the program
    // ready for build and print.
    DemoReportTest() {
        demo::writeDemoSuite(test.home());
        test.writeFile("selarchi.dat", "2025.osv");
        program.readStartupData();
        program.openPaymentFiles();
        program.openReportFile();
    }
    // An empty identifier or member type selects every payment. selected applies the same filter
    // to the demo payments, so tests can compare the report with it.
    void build(const std::string& identifier, const std::string& memberType) {
        program.setCriteria(identifier, memberType);
        program.buildReport();
    }
    // The answer is typed before printReportLetter asks for it. The listing test shows that "S"
    // gives the 80-column layout and "n" the wide one.
    void print(const std::string& layoutAnswer) {
        test.keyboard.type(layoutAnswer);
        program.printReportLetter();
    }
    // Mirrors the criteria given to build: an empty field matches any payment, and demo order is
    // kept.
    std::vector<PaymentFields> selected(const std::string& identifier, const std::string& memberType) const {
        std::vector<PaymentFields> result;
        for (const auto& p : demo::demoPayments(2025))
            if ((identifier.empty() || p.paymentId == identifier) && (memberType.empty() || p.memberType == memberType))
                result.push_back(p);
        return result;
    }

    // PRNQUOTE's run ends: its files closed, its lock on video2.pro given up.
    void endRun() { run.reset(); }

    // Declared before run, because members are built in declaration order and run's ReportProgram
    // is made from test.platform().
    testing::TestPlatform test;
    // Held in an optional so a test can destroy the program partway through with endRun.
    std::optional<ReportProgram> run{std::in_place, test.platform()};
    // Refers into run, so it must not be used after endRun.
    ReportProgram& program = *run;
};

// The application's name is written again only into a package as the library writes it; any
// other bytes are left exactly as they are.
TEST(WorkbookApplication, APackageNotAsExpectedIsLeftAsItIs) {
    // The zero bytes are added with the count constructor, because a literal containing them would
    // stop at the first one when read as const char*.
    const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    // The four inputs are: nothing, plain text, the short package, and that package behind another
    // four-byte prefix. Each must be refused and come back byte for byte unchanged.
    for (const std::string& bytes : {std::string(), std::string("not a workbook at all, just text"), emptyZip,
                                     std::string("PK\x03\x04") + emptyZip}) {
        std::string zip = bytes;
        EXPECT_FALSE(spreadsheetExport::setWorkbookApplication(zip, "O.S.V. 1.4"));
        EXPECT_EQ(zip, bytes);
    }
}

// Leading spaces and leading zeros go ("041.00" gives "41,00"). A missing integer digit becomes 0
// ("-.5" gives "-0,5"). A plus sign and a trailing point are dropped ("+7" gives "7", "12." gives
// "12"). A comma, a second point, an exponent, an inner space, empty text, a lone sign, a lone
// point or a byte outside ASCII gives no number at all.
TEST(DecimalCommaNumber, AmountTextsAsSpreadsheetNumbers) {
    const struct {
        const char* text;
        std::optional<std::string> number;
    } cases[] = {
        {" 31.50", "31,50"}, {"041.00", "41,00"}, {"  0.00", "0,00"}, {"-.5", "-0,5"}, {"+7", "7"}, {"12.", "12"},
        {"000", "0"},        {"12,50", {}},       {"1.2.3", {}},      {"1E2", {}},   {"3 0", {}}, {"", {}},
        {"-", {}},           {".", {}},           {"\x9c" "5", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalCommaNumber(c.text), c.number) << '"' << c.text << '"';
}

// The archive's payments file exports as one header row followed by one row per record.
TEST_F(DemoReportTest, PaymentsFileOpensAsATableOfItalianColumnsAndNumbers) {
    const auto result = exportCsv(test.home() / "2025.osv" / "VERSAMEN.ARC");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The export starts with a three-byte prefix before the header. The check is an ASSERT so that
    // substr(3) below is safe.
    ASSERT_TRUE(result.csv.starts_with("\xEF\xBB\xBF"));
    const auto rows = rowsOf(result.csv.substr(3));
    // The demo archive holds 22 payment records.
    ASSERT_EQ(rows.size(), 1u + 22u);
    EXPECT_EQ(rows[0],
              "\"N. record\";\"Codice socio\";\"Nominativo\";\"Matricola\";\"Indirizzo\";\"CAP\";\"Comune\";"
              "\"Provincia\";\"Identificativo versamento\";\"Tipo socio\";\"Descrizione\";\"Quota\";"
              "\"Quota sede centrale\";\"Quota sezione\";\"Immatricolazione\";\"Immatricolazione sede centrale\";"
              "\"Immatricolazione sezione\"");
    // Codes, postcodes and the identifier are quoted so their leading zeros survive. Amounts are
    // written unquoted with a decimal comma, so a spreadsheet reads them as numbers.
    EXPECT_EQ(rows[1], "1;\"000174\";\"ZANETTI GIORGIO\";\"192262\";\"PIAZZA DEI SIGNORI 3\";\"32032\";\"FELTRE\";"
                       "\"BL\";\"01\";\"R\";\"Quota Radio Club\";41,00;28,00;13,00;0,00;0,00;0,00");
    // Text in code page 437 comes out as UTF-8.
    EXPECT_NE(result.csv.find("\"Socio junior (et\xC3\xA0 < 18)\""), std::string::npos);
}

// Six amounts that test every case, plus a name holding both quote kinds, and three stray bytes
// after the record.
TEST_F(DemoReportTest, AmountsThatAreNotNumbersStayTextAndAreCounted) {
    auto odd = demo::demoPayments(2025).front();
    odd.amount = {"12,50", " 8.00", "", "ABC", "  0.00", "4\"5"};
    odd.memberName = "D'ANGELO \"GINO\"";
    // The "xyz" appended after the encoded record is a partial record.
    test.writeFile("mine/versamen.arc", odd.encode() + "xyz");

    const auto result = exportCsv(test.home() / "mine" / "versamen.arc");
    // Amounts left as text and a partial record give status 1, not a refusal.
    EXPECT_EQ(result.status, 1);
    const auto rows = rowsOf(result.csv.substr(3));
    ASSERT_EQ(rows.size(), 2u);  // the partial record is left out, as the programs leave it
    const auto cells = cellsOf(rows[1]);
    ASSERT_EQ(cells.size(), 17u);
    // A double quote inside a quoted cell is written twice.
    EXPECT_EQ(cells[2], "\"D'ANGELO \"\"GINO\"\"\"");
    // Amount by amount: "12,50" is not a number and stays quoted text; " 8.00" becomes 8,00; the
    // empty amount becomes an empty cell; "ABC" stays text; "  0.00" becomes 0,00; and the quote
    // in "4\"5" is doubled. That makes three amounts counted as text, because the empty amount is
    // not counted.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 11, cells.end()),
              (std::vector<std::string>{"\"12,50\"", "8,00", "", "\"ABC\"", "0,00", "\"4\"\"5\""}));
    // Records are numbered from 1 in the messages.
    EXPECT_NE(result.err.find("record 1, Quota: \"12,50\" non è un numero"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("3 importi non sono numeri e sono rimasti come testo"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("gli ultimi 3 byte sono lasciati fuori"), std::string::npos) << result.err;
}

// An amount left as text is enough for status 1, with every record whole.
TEST_F(DemoReportTest, OneAmountLeftAsTextIsAFaultOnItsOwn) {
    // Changes only the fourth amount, so the other five still read as numbers.
    auto odd = demo::demoPayments(2025).front();
    odd.amount[3] = "ABC";
    test.writeFile("mine/versamen.arc", odd.encode());

    const auto result = exportCsv(test.home() / "mine" / "versamen.arc");
    EXPECT_EQ(result.status, 1) << result.err;
    // One amount is reported with the singular word.
    EXPECT_NE(result.err.find(": 1 importo "), std::string::npos) << result.err;
    // The record is whole, so its row is still written.
    EXPECT_EQ(rowsOf(result.csv.substr(3)).size(), 2u);
}

// The lines a longer report left after the last one's end: none, or exactly one.
TEST_F(DemoReportTest, ALineLeftFromALongerReportIsNotedEvenAlone) {
    // endRun closes PRNQUOTE, so the report that follows is read as the work of a finished run.
    build("", "");
    endRun();
    const std::string report = test.readFile("video2.pro");
    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    // The report is whole lines only, so the last line can be copied whole.
    ASSERT_EQ(report.size() % length, 0u);
    const std::string leftover = report.substr(report.size() - length);  // a rebates line, as a longer report ends

    // The same report with nothing after it, then with one copy of its last line appended. The
    // appended line is only a note, so the status stays 0 in both cases.
    for (const bool oneLeft : {false, true}) {
        SCOPED_TRACE(oneLeft ? "one line left" : "nothing left");
        test.writeFile("video2.pro", report + (oneLeft ? leftover : ""));
        const auto result = exportCsv(test.home() / "video2.pro");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("prospetto precedente") != std::string::npos, oneLeft) << result.err;
        // "1 rig" matches the start of both the singular and the plural word, so the check holds
        // whichever one is used.
        EXPECT_EQ(result.err.find(": 1 rig") != std::string::npos, oneLeft) << result.err;
        // The header, the payments, then the summary: a blank row, its header and three amounts.
        EXPECT_EQ(rowsOf(result.csv.substr(3)).size(), 1 + demo::demoPayments(2025).size() + 5);
    }
}

// The longer report is written first and the shorter one then over its start. The longer one's
// later lines stay in the file after the shorter one's end.
TEST_F(DemoReportTest, LastReportWithItsTotalsAndWithoutLinesLeftFromALongerOne) {
    build("", "");
    build("02", "");  // shorter: the longer report's later lines stay in the file
    endRun();
    const auto payments = selected("02", "");
    // At least three payments, so the order and sum checks below compare more than one row.
    ASSERT_GT(payments.size(), 2u);

    const auto result = exportCsv(test.home() / "video2.pro");
    EXPECT_EQ(result.status, 0) << result.err;
    // 15 is the difference between the payment counts for all payments and for "02", since both
    // reports carry the same number of other lines.
    EXPECT_NE(result.err.find("15 righe dopo la fine del prospetto sono avanzi di un prospetto precedente più lungo"),
              std::string::npos)
        << result.err;
    const auto rows = rowsOf(result.csv.substr(3));
    // The table, an empty row, the summary's header and its three rows.
    ASSERT_EQ(rows.size(), 1 + payments.size() + 5);
    EXPECT_TRUE(rows[0].starts_with("\"N. progressivo\";\"Matricola\";\"Codice socio\";\"Nominativo\";"));
    EXPECT_TRUE(rows[0].ends_with("\"Immatricolazione sezione\";\"Identificativo versamento\";\"Tipo socio\""));

    // Sums of the six demo amounts, read with a decimal point, are the expected totals for the
    // table's columns.
    std::array<double, 6> sums{};
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const auto cells = cellsOf(rows[1 + i]);
        ASSERT_EQ(cells.size(), 17u) << rows[1 + i];
        // The first cell is the running number from 1, and cell 15 is the payment identifier,
        // quoted.
        EXPECT_EQ(cells[0], std::to_string(i + 1));
        EXPECT_EQ(cells[15], "\"02\"");
        for (std::size_t k = 0; k < 6; ++k) sums[k] += std::stod(payments[i].amount[k]);
    }
    bool found = false;
    // Checks that the first row belongs to a selected payment, without assuming which one comes
    // first.
    for (const auto& p : payments) found = found || rows[1].find("\"" + p.memberName + "\"") != std::string::npos;
    EXPECT_TRUE(found) << rows[1];

    // cellsOf would turn the blank row into one empty cell, so the row itself is compared with "".
    EXPECT_EQ(rows[1 + payments.size()], "");
    EXPECT_EQ(rows[2 + payments.size()],
              "\"Riepilogo\";\"Importo\";\"Quota\";\"Quota sede centrale\";\"Quota sezione\";\"Immatricolazione\";"
              "\"Immatricolazione sede centrale\";\"Immatricolazione sezione\"");
    // The "Totali" row leaves the "Importo" cell empty and puts the six column sums in cells 2 to
    // 7.
    const auto totals = cellsOf(rows[3 + payments.size()]);
    ASSERT_EQ(totals.size(), 8u);
    EXPECT_EQ(totals[0], "\"Totali\"");
    EXPECT_EQ(totals[1], "");
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(numberIn(totals[2 + k]), sums[k]) << "amount column " << k + 1;
    const auto headOffice = cellsOf(rows[4 + payments.size()]), rebates = cellsOf(rows[5 + payments.size()]);
    ASSERT_EQ(headOffice.size(), 2u);
    ASSERT_EQ(rebates.size(), 2u);
    EXPECT_EQ(headOffice[0], "\"Importo del Versamento alla Sede Centrale (\u20AC)\"");
    // The head office gets the second and fifth amounts (its share of the fee and of the
    // enrolment). For a payment of 41,00 28,00 13,00 0,00 0,00 0,00, that adds 28 here and 13 to
    // the rebates.
    EXPECT_EQ(numberIn(headOffice[1]), sums[1] + sums[4]);
    EXPECT_EQ(rebates[0], "\"Totale dei Ristorni per la Sezione (\u20AC)\"");
    EXPECT_EQ(numberIn(rebates[1]), sums[2] + sums[5]);

    // A sum of a whole amount column counts each payment once: no total stands under it.
    for (std::size_t k = 0; k < 6; ++k) {
        double columnSum = 0;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto cells = cellsOf(rows[r]);
            if (cells.size() > 9 + k && !cells[9 + k].empty() && cells[9 + k].front() != '"')
                columnSum += numberIn(cells[9 + k]);
        }
        EXPECT_DOUBLE_EQ(columnSum, sums[k]) << "amount column " << k + 1;
    }
}

// While PRNQUOTE runs, its report is today's: show marks where it ends and the lines left from a
// longer one begin. Once the run has ended without deleting it (an error), each reader says the
// report is an earlier run's, and when it was written.
TEST_F(DemoReportTest, ShowMarksTheLeftoverLinesAndEveryReaderTellsAnEarlierRunsReport) {
    // Both builds run while PRNQUOTE is still open, so the report belongs to the current run.
    build("", "");
    build("02", "");
    // Each report has one line per selected payment plus five more. The last of the shorter one's
    // lines is the rebates line.
    const std::size_t shorter = selected("02", "").size() + 5, longer = selected("", "").size() + 5;
    std::ostringstream out, err;
    ASSERT_EQ(dataViewer::showDataFile(test.home() / "video2.pro", out, err), 0) << err.str();
    // No fault while PRNQUOTE holds the report open.
    EXPECT_EQ(err.str(), "");  // PRNQUOTE holds it
    const std::string listing = out.str();
    EXPECT_EQ(listing.find("nota:"), std::string::npos) << "today's report is no earlier run's";
    // The count in the marker is the number of lines the longer report left behind.
    const std::string marker = "       ---- qui finisce il prospetto: " + std::to_string(longer - shorter) +
                               " righe dopo la fine del prospetto sono avanzi di un prospetto precedente più lungo";
    const std::size_t at = listing.find(marker);
    ASSERT_NE(at, std::string::npos) << listing;
    // Right after the report's last line (its rebates line), right before the first leftover.
    const auto numbered = [](std::size_t n) {
        std::ostringstream line;
        line << std::setw(5) << n << "  \"";
        return line.str();
    };
    // at - 1 is the newline before the marker. Searching back from at - 2 finds the newline before
    // that, so before is where the report's last line starts.
    const std::size_t before = listing.rfind('\n', at - 2) + 1;
    EXPECT_EQ(listing.substr(before, numbered(shorter).size()), numbered(shorter));
    EXPECT_NE(listing.substr(before, at - before).find("Totale dei Ristorni"), std::string::npos);
    EXPECT_EQ(listing.substr(listing.find('\n', at) + 1, numbered(shorter + 1).size()), numbered(shorter + 1));
    // Only one end of the report is marked.
    EXPECT_EQ(listing.find("qui finisce", at + marker.size()), std::string::npos);

    // The run is gone but the report file stays, so every reader now reads it as an earlier run's
    // report.
    endRun();
    const std::string earlier = "è il prospetto di un'esecuzione precedente di PRNQUOTE, finita con un errore";
    // The time the report was written, as day/month/year and hours:minutes.
    const std::regex writtenAt("; scritto il [0-9]{2}/[0-9]{2}/[0-9]{4} alle [0-9]{2}:[0-9]{2}\n");
    std::ostringstream showOut, showErr, xlsxOut, xlsxErr;
    const int shown = dataViewer::showDataFile(test.home() / "video2.pro", showOut, showErr);
    const auto csv = exportCsv(test.home() / "video2.pro");
    // Without workbook support, xlsx is not tried and counts as status 0 with no text.
    const int book = spreadsheetExport::workbooksAvailable()
                         ? spreadsheetExport::exportXlsx(test.home() / "video2.pro", test.home() / "p.xlsx", false, xlsxOut, xlsxErr)
                         : 0;
    EXPECT_EQ(showErr.str(), "") << "a note, not a fault";
    // show gives its note in its listing, while csv and xlsx give it with their messages.
    for (const auto& [status, text] : {std::pair{shown, showOut.str()}, std::pair{csv.status, csv.err},
                                       std::pair{book, xlsxErr.str()}}) {
        EXPECT_EQ(status, 0) << text;
        // Skips only the xlsx entry, and only when workbooks are unavailable.
        if (!spreadsheetExport::workbooksAvailable() && text.empty()) continue;
        EXPECT_NE(text.find(earlier), std::string::npos) << text;
        EXPECT_TRUE(std::regex_search(text, writtenAt)) << text;
    }
}

// Text a spreadsheet would take for a formula stays text; amounts stay numbers, negative ones too.
TEST_F(DemoReportTest, CsvKeepsFormulaLikeTextAsTextAndAmountsAsNumbers) {
    // Every text field starts with a character a spreadsheet would read as a formula, or with a
    // control byte. The amounts mix real numbers with formula-like text.
    auto hostile = demo::demoPayments(2025).front();
    hostile.memberCode = "=1+1";
    hostile.memberName = "=cmd|' /C calc'!A0";
    hostile.membershipNo = "+39123";
    hostile.address = "-2+3";
    hostile.postcode = "@SUM";
    hostile.town = "\tCALC";
    hostile.province = "\rX";
    hostile.description = "  =HYPERLINK(\"x\")";
    hostile.amount = {"-12.50", "=1+1", "+4.00", "-0.5", "@1", "  0.00"};
    test.writeFile("mine/versamen.arc", hostile.encode());

    const auto result = exportCsv(test.home() / "mine" / "versamen.arc");
    // "=1+1" and "@1" are the two amounts that are not numbers.
    EXPECT_EQ(result.status, 1) << result.err;  // two amounts are not numbers
    const auto rows = rowsOf(result.csv.substr(3));
    ASSERT_EQ(rows.size(), 2u);
    const auto cells = cellsOf(rows[1]);
    ASSERT_EQ(cells.size(), 17u);
    // Formula-like text gets an apostrophe inside its quotes. "  =HYPERLINK" first loses its
    // leading spaces and then gets one. "-2+3" in the address is guarded, but "-12.50" as an
    // amount is a number and is written as -12,50.
    const std::vector<std::string> expected{
        "1",
        "\"'=1+1\"",
        "\"'=cmd|' /C calc'!A0\"",
        "\"'+39123\"",
        "\"'-2+3\"",
        "\"'@SUM\"",
        // Tab and CR in the data are code page 437 glyphs: no raw control byte reaches the cell.
        "\"\xE2\x97\x8B" "CALC\"",
        "\"\xE2\x99\xAA" "X\"",
        "\"01\"",
        "\"R\"",
        "\"'=HYPERLINK(\"\"x\"\")\"",
        "-12,50",
        "\"'=1+1\"",
        "4,00",
        "-0,5",
        "\"'@1\"",
        "0,00",
    };
    EXPECT_EQ(cells, expected);
}

// Only the payments file can be exported as CSV. Any other data file is refused with status 2.
TEST_F(DemoReportTest, CsvRefusesOtherFilesAndOutputsThatAreNotCsv) {
    std::ostringstream out, err;
    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "sezione.dat", std::nullopt, false, out, err), 2);
    EXPECT_NE(err.str().find("csv scrive solo versamen.arc"), std::string::npos) << err.str();
    // A slip of the hand must not write a table over a data file.
    const std::string section = test.readFile("sezione.dat");
    // An output path that is not a CSV file is refused, so sezione.dat keeps its bytes and nothing
    // reaches the stream.
    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "2025.osv/versamen.arc", test.home() / "sezione.dat", false, out, err),
              2);
    EXPECT_EQ(test.readFile("sezione.dat"), section);
    // out is shared between the calls, so this check comes before the export that succeeds.
    EXPECT_EQ(out.str(), "");

    // An upper-case .CSV extension is accepted. The file starts with the prefix and the header,
    // and the row count is reported on out.
    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "2025.osv/versamen.arc", test.home() / "Versamenti.CSV", false, out,
                                           err),
              0);
    EXPECT_TRUE(test.readFile("Versamenti.CSV").starts_with("\xEF\xBB\xBF\"N. record\";"));
    EXPECT_NE(out.str().find("(22 righe oltre l'intestazione)"), std::string::npos) << out.str();
}

TEST_F(DemoReportTest, ShowSumsUpEachLetterOfACapturedPrintOut) {
    // The first letter is for identifier 01 in the 80-column layout, and the second is for member
    // type R in the wide layout. Both are captured by the test printer, one after the other.
    build("01", "");
    print("S");
    const auto first = selected("01", "");
    build("", "R");
    print("n");
    const auto second = selected("", "R");
    test.writeFile("LPT1.PRN", test.printer.bytes);

    std::ostringstream out, err;
    EXPECT_EQ(dataViewer::showDataFile(test.home() / "lpt1.prn", out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string listing = out.str();
    EXPECT_EQ(listing.find("nota:"), std::string::npos) << "today's report is no earlier run's";
    // Each piece must appear in this order, each one after the end of the one before. That checks
    // both letters' summaries and which letter each value belongs to.
    const std::string expected[] = {
        "byte, 2 lettere\nlettera 1 (byte da 1 a ",
        "  data:                Monteverde Veneto, 12/12/2026\n"
        "  impaginazione:       Mod.80 c. (80 colonne, risposta S)\n"
        "  oggetto:             OGGETTO: Versamento quote sociali anno 2025 - Soci OSV Ordinari, Familiari, "
        "Juniores, OSV RADIO CLUB e nuove adesioni.\n"
        "  identificativo:      Identificativo del Versamento:01\n"
        "  righe di versamento: " + std::to_string(first.size()) + "\n  totali:              Totali..",
        "  impaginazione:       larga (190 colonne, risposta N)\n",
        "  identificativo:      (tutti i versamenti)\n  righe di versamento: " + std::to_string(second.size()) + "\n",
        "  alla sede centrale:  Importo del Versamento alla Sede Centrale E.",
        "  ristorni:            Totale dei Ristorni per la Sezione E.",
    };
    // at moves past each match, so a later piece cannot match text that an earlier piece already
    // matched.
    std::size_t at = 0;
    for (const auto& part : expected) {
        const auto found = listing.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n---\n" << listing;
        at = found + part.size();
    }

    // The rule mark of the closing lines must not show up as this character in the listing.
    EXPECT_EQ(listing.find("\u2550"), std::string::npos) << "the closing lines keep their rule mark:\n" << listing;

    // A print-out cut short, behind bytes that belong to no letter.
    test.writeFile("cut.prn", "junk" + test.printer.bytes.substr(0, test.printer.bytes.size() - 100));
    std::ostringstream cutOut, cutErr;
    EXPECT_EQ(dataViewer::showDataFile(test.home() / "cut.prn", cutOut, cutErr), 1);
    EXPECT_NE(cutErr.str().find("i primi 4 byte non appartengono a una lettera"), std::string::npos) << cutErr.str();
    EXPECT_NE(cutErr.str().find("la lettera 2 è interrotta"), std::string::npos) << cutErr.str();
    EXPECT_NE(cutOut.str().find("2 lettere"), std::string::npos) << cutOut.str();

    // An empty capture is no fault: 0 bytes, 0 letters.
    test.writeFile("empty.prn", "");
    std::ostringstream emptyOut, emptyErr;
    EXPECT_EQ(dataViewer::showDataFile(test.home() / "empty.prn", emptyOut, emptyErr), 0);
    EXPECT_NE(emptyOut.str().find("0 byte, 0 lettere"), std::string::npos) << emptyOut.str();
}

}  // namespace
}  // namespace osv

namespace osv {
namespace {

// While PRNQUOTE rewrites the report, csv, xlsx and show say so and stop, writing nothing. A
// PRNQUOTE back at its criteria, the report whole, lets them read it; other readers never
// stand in the way.
TEST_F(DemoReportTest, ReportIsNotReadWhileARunRewritesIt) {
    // After build, PRNQUOTE is back at its criteria and still holds the report.
    build("", "");
    const std::string report = test.readFile("video2.pro");
    const fs::path reportFile = test.home() / "video2.pro";
    // Runs all four readers on the report with shared streams, and returns their statuses and the
    // text they wrote.
    const auto tryAll = [&](const char* holder) {
        SCOPED_TRACE(holder);
        std::ostringstream out, err;
        std::vector<int> statuses{
            spreadsheetExport::exportCsv(reportFile, std::nullopt, false, out, err),
            spreadsheetExport::exportCsv(reportFile, test.home() / "prospetto.csv", false, out, err),
            spreadsheetExport::exportXlsx(reportFile, test.home() / "prospetto.xlsx", false, out, err),
            dataViewer::showDataFile(reportFile, out, err),
        };
        return std::make_tuple(statuses, out.str(), err.str());
    };
    // Every reader must refuse with status 2, write nothing, and each give the message once. No
    // output file, and no .partial file, may be left in the home, and the report must keep its
    // bytes.
    const auto refusedEverywhere = [&](const char* holder) {
        const auto [statuses, out, err] = tryAll(holder);
        EXPECT_EQ(statuses, (std::vector<int>{2, 2, 2, 2})) << holder;
        EXPECT_EQ(out, "") << holder;
        std::size_t said = 0;
        // Counts every occurrence of the message, one per reader, starting each search one byte
        // past the last match.
        for (auto at = err.find("PRNQUOTE sta rifacendo il prospetto"); at != std::string::npos;
             at = err.find("PRNQUOTE sta rifacendo il prospetto", at + 1))
            ++said;
        EXPECT_EQ(said, 4u) << err;
        EXPECT_FALSE(fs::exists(test.home() / "prospetto.csv"));
        EXPECT_FALSE(fs::exists(test.home() / "prospetto.xlsx"));
        for (const auto& entry : fs::directory_iterator(test.home()))
            EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
        EXPECT_EQ(test.readFile("video2.pro"), report);
    };

    {
        // PRNQUOTE holding the report while not rewriting it does not stop any reader.
        const auto [statuses, out, err] = tryAll("PRNQUOTE itself, back at its criteria");
        EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0, 0})) << err;
        EXPECT_TRUE(fs::exists(test.home() / "prospetto.xlsx"));
        // The outputs are removed so that the refusal checks below can require them to be absent.
        fs::remove(test.home() / "prospetto.csv");
        fs::remove(test.home() / "prospetto.xlsx");
    }
    {
        // A second holder that rewrites the report. The block ends it before the run ends and a
        // reader takes its lock.
        RecordFile rebuilding(Directory(test.home()), "VIDEO2.PRO", recordLength::reportLine);
        rebuilding.lockForRewriting();
        refusedEverywhere("a rewrite under way");
    }
    endRun();
    // A reader's shared lock lets another reader in.
    RecordFile reader(Directory(test.home()), "video2.pro", recordLength::reportLine);
    ASSERT_TRUE(reader.tryLockForReading());
    const auto [statuses, out, err] = tryAll("another reader");
    EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0, 0})) << err;
    EXPECT_TRUE(fs::exists(test.home() / "prospetto.csv"));
}

// What a run of PRNQUOTE stopped while it rewrites the report leaves: the first lines of the new
// report over the old one. A shorter new report cut short leaves its first payment lines under
// the old report's later lines and totals; a longer one, cut short past the old end, leaves no
// totals at all. Either is said by show and refused by csv and xlsx (nothing written) unless
// asked for with the option.
TEST_F(DemoReportTest, AReportCutShortWhileRebuiltIsRefusedUnlessAskedFor) {
    // Builds two damaged report files from a full report and a shorter one written over it, and
    // checks how each reader treats them.
    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    build("", "");
    const std::string all = test.readFile("video2.pro");
    build("02", "");
    // Capped at the full report's size, so it is the shorter report followed by the longer one's
    // leftover lines.
    const std::string some = test.readFile("video2.pro").substr(0, all.size());
    endRun();
    const std::size_t someLines = selected("02", "").size();
    const std::size_t allLines = selected("", "").size();
    ASSERT_LT(someLines, allLines);
    // The lines of the shorter report differ from the longer one's from its first line on.
    ASSERT_NE(some.substr(0, length), all.substr(0, length));

    // In the second case the file holds the longer report's first someLines + 3 lines, then lines
    // someLines + 4 and + 5 of the shorter one. With 7 payments for "02", that is 10 long-report
    // lines followed by the short report's head office and rebates lines, and no totals row.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"two new lines over the old report", some.substr(0, 2 * length) + all.substr(2 * length), "sommano"},
        // The shorter report's last two lines (head office, rebates) stay after the longer one's start.
        {"a longer report stopped before its totals",
         all.substr(0, (someLines + 3) * length) + some.substr((someLines + 3) * length, 2 * length),
         "manca la riga dei totali"},
    };
    const fs::path reportFile = test.home() / "video2.pro";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test.writeFile("video2.pro", c.bytes);
        std::ostringstream shownOut, shownErr;
        // show lists the damaged report but returns 1. Its listing says the report is not
        // finished, and its messages say why.
        EXPECT_EQ(dataViewer::showDataFile(reportFile, shownOut, shownErr), 1);
        EXPECT_NE(shownOut.str().find("il prospetto non \xC3\xA8 finito: "), std::string::npos) << shownOut.str();
        EXPECT_NE(shownErr.str().find(c.why), std::string::npos) << shownErr.str();

        std::ostringstream out, err;
        // csv to the stream, csv to a file and xlsx are all refused with 2, and nothing reaches
        // out.
        EXPECT_EQ(spreadsheetExport::exportCsv(reportFile, std::nullopt, false, out, err), 2);
        EXPECT_EQ(spreadsheetExport::exportCsv(reportFile, test.home() / "prospetto.csv", false, out, err), 2);
        EXPECT_EQ(spreadsheetExport::exportXlsx(reportFile, test.home() / "prospetto.xlsx", false, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("non \xC3\xA8 stato scritto niente: rifare il prospetto con PRNQUOTE, oppure "
                                 "aggiungere --anche-incompleto"),
                  std::string::npos)
            << err.str();
        // Nothing may be left behind, not even a .partial file.
        for (const auto& entry : fs::directory_iterator(test.home()))
            EXPECT_TRUE(entry.path().extension() != ".partial" && entry.path().extension() != ".csv" &&
                        entry.path().extension() != ".xlsx")
                << "written: " << entry.path();

        // Asked for: written, the fault said, status 1.
        std::ostringstream anywayErr;
        // true accepts the damaged report: the file is written and the status is 1.
        EXPECT_EQ(spreadsheetExport::exportCsv(reportFile, test.home() / "prospetto.csv", true, out, anywayErr), 1);
        EXPECT_NE(anywayErr.str().find(c.why), std::string::npos) << anywayErr.str();
        EXPECT_TRUE(fs::exists(test.home() / "prospetto.csv"));
        // Removed so that the next case's check for no .csv file holds.
        fs::remove(test.home() / "prospetto.csv");
    }

    // The whole report, and the same with lines left after its end by a longer one: fine.
    for (const std::string& whole : {all, some}) {
        test.writeFile("video2.pro", whole);
        std::ostringstream out, err;
        EXPECT_EQ(dataViewer::showDataFile(reportFile, out, err), 0) << err.str();
        EXPECT_EQ(spreadsheetExport::exportCsv(reportFile, std::nullopt, false, out, err), 0) << err.str();
    }
}

// One cell of a workbook as openpyxl reads it back.
struct ReadCell {
    std::string type;    // s text, n number, f formula, ...
    std::string value;   // as JSON: "000174", 41.0
    std::string format;  // the number format
    bool bold = false;
};

// What the read-back script printed for the first sheet: the number of sheets, its title, where
// its panes are frozen, its cells, its column widths and its page setup.
struct ReadWorkbook {
    std::string sheet, freeze;
    int sheets = 0;
    std::map<std::string, std::string> setup;  // page setup and document properties, by name
    std::map<std::string, ReadCell> cells;  // by reference: "B2"
    std::map<std::string, double> widths;   // by column letter

    // A missing reference gives a shared cell of type "none", so an empty cell can be checked with
    // type == "none".
    const ReadCell& at(const std::string& reference) const {
        static const ReadCell none{"none", "", "", false};
        const auto found = cells.find(reference);
        return found == cells.end() ? none : found->second;
    }
    // Expects a number cell, and gives 0 for anything else so that std::stod never sees text.
    double number(const std::string& reference) const {
        EXPECT_EQ(at(reference).type, "n") << reference;
        return at(reference).type == "n" ? std::stod(at(reference).value) : 0;
    }
    // The highest row number among the cells, read from the digits after the column letters
    // ("AB12" gives 12). It is 0 when there are no cells.
    int lastRow() const {
        int last = 0;
        for (const auto& [reference, cell] : cells)
            last = std::max(last, std::stoi(reference.substr(reference.find_first_of("0123456789"))));
        return last;
    }
};

// Prints one tab-separated line per fact, tagged by kind. json.dumps escapes tabs and newlines
// inside cell values, so a value never adds a field. Absent values are printed as Python's None.
constexpr const char* readBackScript = R"(import json, re, sys, zipfile, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print("sheets", len(book.worksheets), sep="\t")
print("sheet", sheet.title, sep="\t")
print("freeze", sheet.freeze_panes, sep="\t")
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print("cell", cell.coordinate, cell.data_type, json.dumps(cell.value, ensure_ascii=False),
                  cell.number_format, int(bool(cell.font.b)), sep="\t")
for letter, column in sheet.column_dimensions.items():
    print("width", letter, column.width, sep="\t")
setup = sheet.page_setup
margins = sheet.page_margins
app = zipfile.ZipFile(sys.argv[1]).read("docProps/app.xml").decode()
for name, value in (("orientation", setup.orientation), ("paper", setup.paperSize),
                    ("fit", sheet.sheet_properties.pageSetUpPr.fitToPage),
                    # an absent fitToWidth is the format's default, 1
                    ("fit wide", 1 if setup.fitToWidth is None else setup.fitToWidth), ("fit tall", setup.fitToHeight),
                    ("repeated rows", sheet.print_title_rows), ("footer", sheet.oddFooter.center.text),
                    ("margins", "%s %s %s %s" % (margins.left, margins.right, margins.top, margins.bottom)),
                    ("title", book.properties.title), ("subject", book.properties.subject),
                    ("author", book.properties.creator),
                    ("application", re.search("<Application>(.*)</Application>", app).group(1))):
    print("setup", name, value, sep="\t")
)";

// A Python that has openpyxl: Debian's own first (the one python3-openpyxl installs into, where
// another python3 may come first on the PATH), then the PATH's. Empty when there is none.
const std::string& pythonWithOpenpyxl() {
    // Runs once. A candidate is taken only if it can import openpyxl, /usr/bin/python3 first, and
    // an empty string is kept when neither can.
    static const std::string python = [] {
        for (const char* candidate : {"/usr/bin/python3", "python3"})
            if (std::system((std::string(candidate) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0)
                return std::string(candidate);
        return std::string();
    }();
    return python;
}

// Writes the script into scratch, runs it on the workbook with its output sent to a file, and
// parses that file back.
ReadWorkbook readBack(const fs::path& workbook, const fs::path& scratch) {
    const fs::path script = scratch / "read_back.py", listing = scratch / "read_back.txt";
    std::ofstream(script) << readBackScript;
    const std::string command = pythonWithOpenpyxl() + " '" + script.string() + "' '" + workbook.string() + "' >'" + listing.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "openpyxl could not read " << workbook;
    ReadWorkbook book;
    std::ifstream lines(listing);
    // A line is used only when its tag and field count match. A cell line has six fields: the tag,
    // reference, type, JSON value, format and bold flag.
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> parts;
        std::istringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
        if (parts.size() == 2 && parts[0] == "sheets") book.sheets = std::stoi(parts[1]);
        if (parts.size() == 2 && parts[0] == "sheet") book.sheet = parts[1];
        if (parts.size() == 2 && parts[0] == "freeze") book.freeze = parts[1];
        if (parts.size() == 6 && parts[0] == "cell") book.cells[parts[1]] = {parts[2], parts[3], parts[4], parts[5] == "1"};
        if (parts.size() == 3 && parts[0] == "width") book.widths[parts[1]] = std::stod(parts[2]);
        if (parts.size() == 3 && parts[0] == "setup") book.setup[parts[1]] = parts[2];
    }
    return book;
}

// Matches what json.dumps prints only for text with no quote, backslash or control character.
std::string json(const std::string& text) { return "\"" + text + "\""; }

// Skips the test when there is no Python that can read the workbook.
#define SKIP_WITHOUT_OPENPYXL()                                                                   \
    if (pythonWithOpenpyxl().empty())                                                             \
    GTEST_SKIP() << "python3 with openpyxl reads the workbook back; not installed (Debian: "      \
                    "python3-openpyxl, installed by scripts/setup.sh)"

// Type "f" would be a cell that the workbook holds as a formula.
void expectNoFormula(const ReadWorkbook& book) {
    for (const auto& [reference, cell] : book.cells) EXPECT_NE(cell.type, "f") << reference << " " << cell.value;
}

// Set for printing as an office prints a wide table, and saying what it is and whose.
void expectPageSetupAndProperties(const ReadWorkbook& book, const std::string& title, const std::string& author) {
    // Compares the setup values in the form Python printed them, for example "True". A setting
    // that was not printed shows as "(none)".
    const std::map<std::string, std::string> expected{
        {"orientation", "landscape"}, {"paper", "9"}, {"fit", "True"}, {"fit wide", "1"}, {"fit tall", "0"},
        {"repeated rows", "$1:$1"}, {"footer", "pag. &P di &N"}, {"margins", "0.4 0.4 0.6 0.6"},
        {"title", title}, {"author", author}, {"application", "O.S.V. 1.4"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(book.setup.count(name) ? book.setup.at(name) : "(none)", value) << name;
    // The subject must be present and non-empty, and must not be Python's None.
    EXPECT_FALSE(book.setup.count("subject") == 0 || book.setup.at("subject").empty() || book.setup.at("subject") == "None");
}

// The first record gets a formula-like name, and the second a formula-like description and a
// negative amount.
TEST_F(DemoReportTest, PaymentsWorkbookKeepsCodesAsTextAndAmountsAsNumbers) {
    SKIP_WITHOUT_OPENPYXL();
    auto payments = demo::demoPayments(2025);
    payments[0].memberName = "=1+1";
    payments[1].description = "=cmd|' /C calc'!A0";
    payments[1].amount[0] = "-12.50";
    test.writeFile("mine/versamen.arc", payments[0].encode() + payments[1].encode());

    std::ostringstream out, err;
    ASSERT_EQ(spreadsheetExport::exportXlsx(test.home() / "mine/VERSAMEN.ARC", test.home() / "Versamenti.xlsx", false, out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("(2 righe oltre l'intestazione)"), std::string::npos) << out.str();
    // The home itself serves as the scratch folder for the script and its output.
    const auto book = readBack(test.home() / "Versamenti.xlsx", test.home());
    // Outside a year's archive: no year; the section of the data folder above it.
    expectPageSetupAndProperties(book, "Versamenti delle quote sociali", "SEZIONE DI MONTEVERDE - CODICE VE0123");
    EXPECT_EQ(book.sheets, 1);
    EXPECT_EQ(book.sheet, "Versamenti");
    EXPECT_EQ(book.freeze, "A2");
    EXPECT_EQ(book.at("A1").value, json("N. record"));
    for (const char* header : {"A1", "B1", "L1", "Q1"}) EXPECT_TRUE(book.at(header).bold) << header;
    EXPECT_FALSE(book.at("B2").bold);

    // Codes, identifiers and postcodes are text with their leading zeros.
    const struct {
        const char* reference;
        std::string text;
    } texts[] = {{"B2", payments[0].memberCode}, {"D2", payments[0].membershipNo}, {"F2", payments[0].postcode},
                 {"I2", payments[0].paymentId},  {"C2", "=1+1"},                   {"K3", "=cmd|' /C calc'!A0"}};
    for (const auto& t : texts) {
        EXPECT_EQ(book.at(t.reference).type, "s") << t.reference;
        EXPECT_EQ(book.at(t.reference).value, json(t.text)) << t.reference;
    }
    EXPECT_EQ(payments[0].memberCode.front(), '0') << "the fixture must show a leading zero";
    // Amount columns L to Q, rows 2 and 3: each is a number with the two-decimal format.
    for (int k = 0; k < 6; ++k) {
        const std::string column(1, static_cast<char>('L' + k));
        for (std::size_t r = 0; r < 2; ++r) {
            const std::string reference = column + std::to_string(r + 2);
            EXPECT_DOUBLE_EQ(book.number(reference), std::stod(payments[r].amount[static_cast<std::size_t>(k)]))
                << reference;
            EXPECT_EQ(book.at(reference).format, "#,##0.00") << reference;
        }
    }
    EXPECT_EQ(book.number("A3"), 2);
    // The record number counts records: a plain number, never an amount with its decimals.
    EXPECT_EQ(book.at("A2").format, "General");
    EXPECT_EQ(book.at("A3").format, "General");
    expectNoFormula(book);
    // Wide enough for what they hold: the longest name, the longest header.
    EXPECT_GE(book.widths.at("C"), static_cast<double>(std::max<std::size_t>(payments[1].memberName.size(), 10)));
    // Column P must be at least as wide as its own header.
    EXPECT_GE(book.widths.at("P"), static_cast<double>(std::string("Immatricolazione sede centrale").size()));
}

// The report workbook is checked cell by cell. A payments file from the archive is also exported,
// to check that its title carries the year.
TEST_F(DemoReportTest, ReportWorkbookHasItsTotalsInLabelledRowsBelowTheTable) {
    SKIP_WITHOUT_OPENPYXL();
    build("", "");
    endRun();
    const auto payments = selected("", "");
    std::ostringstream out, err;
    ASSERT_EQ(spreadsheetExport::exportXlsx(test.home() / "video2.pro", test.home() / "prospetto.XLSX", false, out, err), 0)
        << err.str();
    const auto book = readBack(test.home() / "prospetto.XLSX", test.home());
    expectPageSetupAndProperties(book, "Prospetto dei versamenti delle quote sociali",
                                 "SEZIONE DI MONTEVERDE - CODICE VE0123");
    ASSERT_EQ(spreadsheetExport::exportXlsx(test.home() / "2025.osv/versamen.arc", test.home() / "anno.xlsx", false, out, err), 0)
        << err.str();
    expectPageSetupAndProperties(readBack(test.home() / "anno.xlsx", test.home()),
                                 "Versamenti delle quote sociali anno 2025", "SEZIONE DI MONTEVERDE - CODICE VE0123");
    EXPECT_EQ(book.sheet, "Prospetto");
    EXPECT_EQ(book.freeze, "A2");

    std::array<double, 6> sums{};
    std::set<std::string> codes, expectedCodes;
    for (const auto& p : payments) {
        expectedCodes.insert(json(p.memberCode));
        for (std::size_t k = 0; k < 6; ++k) sums[k] += std::stod(p.amount[k]);
    }
    // With N payments, the table runs from row 2 to row N + 1. Below it, row N + 2 stays empty,
    // row N + 3 holds the summary header, N + 4 the totals, N + 5 the head office amount and N + 6
    // the rebates.
    const int lastPaymentRow = 1 + static_cast<int>(payments.size());
    for (int r = 2; r <= lastPaymentRow; ++r) {
        EXPECT_EQ(book.number("A" + std::to_string(r)), r - 1);
        EXPECT_EQ(book.at("A" + std::to_string(r)).format, "General") << "a line number shown as an amount";
        EXPECT_EQ(book.at("C" + std::to_string(r)).type, "s");
        codes.insert(book.at("C" + std::to_string(r)).value);
    }
    // Member codes are text, and each selected payment's code appears in the table.
    EXPECT_EQ(codes, expectedCodes);

    // Below the table, after an empty row: the summary's own header, then its labelled rows.
    const auto row = [](const char* column, int r) { return std::string(column) + std::to_string(r); };
    EXPECT_EQ(book.at(row("A", lastPaymentRow + 1)).type, "none");
    const int header = lastPaymentRow + 2, totals = header + 1, headOffice = header + 2, rebates = header + 3;
    EXPECT_EQ(book.at(row("A", header)).value, json("Riepilogo"));
    EXPECT_EQ(book.at(row("C", header)).value, json("Quota"));
    EXPECT_TRUE(book.at(row("C", header)).bold);
    EXPECT_EQ(book.at(row("A", totals)).value, json("Totali"));
    // The totals fill columns C to H of their row. Their label is in column A.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string reference(1, static_cast<char>('C' + k));
        EXPECT_NEAR(book.number(reference + std::to_string(totals)), sums[k], 1e-6) << reference;
    }
    EXPECT_EQ(book.at(row("A", headOffice)).value, json("Importo del Versamento alla Sede Centrale (\u20AC)"));
    // The head office amount and the rebates amount sit in column B.
    EXPECT_NEAR(book.number(row("B", headOffice)), sums[1] + sums[4], 1e-6);
    EXPECT_EQ(book.at(row("A", rebates)).value, json("Totale dei Ristorni per la Sezione (\u20AC)"));
    EXPECT_NEAR(book.number(row("B", rebates)), sums[2] + sums[5], 1e-6);
    EXPECT_EQ(book.lastRow(), rebates);

    // Summing a whole amount column (J to O) counts each payment once.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string column(1, static_cast<char>('J' + k));
        double columnSum = 0;
        for (int r = 2; r <= book.lastRow(); ++r)
            if (book.at(column + std::to_string(r)).type == "n") columnSum += book.number(column + std::to_string(r));
        EXPECT_NEAR(columnSum, sums[k], 1e-6) << column;
        EXPECT_EQ(book.at(column + std::to_string(totals)).type, "none") << column;
    }
    expectNoFormula(book);
}

}  // namespace
}  // namespace osv
