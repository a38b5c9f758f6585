// osvdata's csv and its summary of captured print-outs, checked against what PRNQUOTE itself
// writes: its report work file and its letters, made by running it on the demo suite home.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/test_platform.h"
#include "report_program/report_program.h"
#include "tools/data_viewer.h"
#include "tools/demo_suite.h"
#include "tools/spreadsheet_export.h"

namespace osv {
namespace {

namespace fs = std::filesystem;
using spreadsheetExport::decimalCommaNumber;

std::vector<std::string> rowsOf(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(csv.substr(start, end - start));
    EXPECT_EQ(start, csv.size()) << "the last row has no CR LF";
    return rows;
}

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
    EXPECT_EQ(cell.find_first_not_of("-0123456789,"), std::string::npos) << cell;
    if (const auto comma = cell.find(','); comma != std::string::npos) cell[comma] = '.';
    return std::stod(cell);
}

struct Exported {
    int status;
    std::string csv, err;
};

Exported exportCsv(const fs::path& input) {
    std::ostringstream out, err;
    const int status = spreadsheetExport::exportCsv(input, std::nullopt, out, err);
    return {status, out.str(), err.str()};
}

// PRNQUOTE on the demo suite home with 2025 as its work archive.
class DemoReportTest : public ::testing::Test {
protected:
    DemoReportTest() {
        demo::writeDemoSuite(test.home());
        test.writeFile("selarchi.dat", "2025.osv");
        program.readStartupData();
        program.openPaymentFiles();
        program.openReportFile();
    }
    void build(const std::string& identifier, const std::string& memberType) {
        program.setCriteria(identifier, memberType);
        program.buildReport();
    }
    void print(const std::string& layoutAnswer) {
        test.keyboard.type(layoutAnswer);
        program.printReportLetter();
    }
    std::vector<PaymentFields> selected(const std::string& identifier, const std::string& memberType) const {
        std::vector<PaymentFields> result;
        for (const auto& p : demo::demoPayments(2025))
            if ((identifier.empty() || p.paymentId == identifier) && (memberType.empty() || p.memberType == memberType))
                result.push_back(p);
        return result;
    }

    testing::TestPlatform test;
    ReportProgram program{test.platform()};
};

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

TEST_F(DemoReportTest, PaymentsFileOpensAsATableOfItalianColumnsAndNumbers) {
    const auto result = exportCsv(test.home() / "2025.osv" / "VERSAMEN.ARC");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_TRUE(result.csv.starts_with("\xEF\xBB\xBF"));
    const auto rows = rowsOf(result.csv.substr(3));
    ASSERT_EQ(rows.size(), 1u + 22u);
    EXPECT_EQ(rows[0],
              "\"N. record\";\"Codice socio\";\"Nominativo\";\"Matricola\";\"Indirizzo\";\"CAP\";\"Comune\";"
              "\"Provincia\";\"Identificativo versamento\";\"Tipo socio\";\"Descrizione\";\"Quota\";"
              "\"Quota sede centrale\";\"Quota sezione\";\"Immatricolazione\";\"Immatricolazione sede centrale\";"
              "\"Immatricolazione sezione\"");
    EXPECT_EQ(rows[1], "1;\"000174\";\"ZANETTI GIORGIO\";\"192262\";\"PIAZZA DEI SIGNORI 3\";\"32032\";\"FELTRE\";"
                       "\"BL\";\"01\";\"R\";\"Quota Radio Club\";41,00;28,00;13,00;0,00;0,00;0,00");
    // Text in code page 437 comes out as UTF-8.
    EXPECT_NE(result.csv.find("\"Socio junior (et\xC3\xA0 < 18)\""), std::string::npos);
}

TEST_F(DemoReportTest, AmountsThatAreNotNumbersStayTextAndAreCounted) {
    auto odd = demo::demoPayments(2025).front();
    odd.amount = {"12,50", " 8.00", "", "ABC", "  0.00", "4\"5"};
    odd.memberName = "D'ANGELO \"GINO\"";
    test.writeFile("mine/versamen.arc", odd.encode() + "xyz");

    const auto result = exportCsv(test.home() / "mine" / "versamen.arc");
    EXPECT_EQ(result.status, 1);
    const auto rows = rowsOf(result.csv.substr(3));
    ASSERT_EQ(rows.size(), 2u);  // the partial record is left out, as the programs leave it
    const auto cells = cellsOf(rows[1]);
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells[2], "\"D'ANGELO \"\"GINO\"\"\"");
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 11, cells.end()),
              (std::vector<std::string>{"\"12,50\"", "8,00", "", "\"ABC\"", "0,00", "\"4\"\"5\""}));
    EXPECT_NE(result.err.find("record 1, Quota: \"12,50\" non è un numero"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("3 importi non sono numeri e sono rimasti come testo"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("gli ultimi 3 byte sono lasciati fuori"), std::string::npos) << result.err;
}

// An amount left as text is enough for status 1, with every record whole.
TEST_F(DemoReportTest, OneAmountLeftAsTextIsAFaultOnItsOwn) {
    auto odd = demo::demoPayments(2025).front();
    odd.amount[3] = "ABC";
    test.writeFile("mine/versamen.arc", odd.encode());

    const auto result = exportCsv(test.home() / "mine" / "versamen.arc");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(": 1 importo "), std::string::npos) << result.err;
    EXPECT_EQ(rowsOf(result.csv.substr(3)).size(), 2u);
}

// The lines a longer report left after the last one's end: none, or exactly one.
TEST_F(DemoReportTest, ALineLeftFromALongerReportIsNotedEvenAlone) {
    build("", "");
    const std::string report = test.readFile("video2.pro");
    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    ASSERT_EQ(report.size() % length, 0u);
    const std::string leftover = report.substr(report.size() - length);  // a rebates line, as a longer report ends

    for (const bool oneLeft : {false, true}) {
        SCOPED_TRACE(oneLeft ? "one line left" : "nothing left");
        test.writeFile("video2.pro", report + (oneLeft ? leftover : ""));
        const auto result = exportCsv(test.home() / "video2.pro");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("prospetto precedente") != std::string::npos, oneLeft) << result.err;
        EXPECT_EQ(result.err.find(": 1 rig") != std::string::npos, oneLeft) << result.err;
        EXPECT_EQ(rowsOf(result.csv.substr(3)).size(), 1 + demo::demoPayments(2025).size() + 3);
    }
}

TEST_F(DemoReportTest, LastReportWithItsTotalsAndWithoutLinesLeftFromALongerOne) {
    build("", "");
    build("02", "");  // shorter: the longer report's later lines stay in the file
    const auto payments = selected("02", "");
    ASSERT_GT(payments.size(), 2u);

    const auto result = exportCsv(test.home() / "video2.pro");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("restano da un prospetto precedente"), std::string::npos) << result.err;
    const auto rows = rowsOf(result.csv.substr(3));
    ASSERT_EQ(rows.size(), 1 + payments.size() + 3);
    EXPECT_TRUE(rows[0].starts_with("\"N. progressivo\";\"Matricola\";\"Codice socio\";\"Nominativo\";"));
    EXPECT_TRUE(rows[0].ends_with("\"Immatricolazione sezione\";\"Identificativo versamento\";\"Tipo socio\""));

    std::array<double, 6> sums{};
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const auto cells = cellsOf(rows[1 + i]);
        ASSERT_EQ(cells.size(), 17u) << rows[1 + i];
        EXPECT_EQ(cells[0], std::to_string(i + 1));
        EXPECT_EQ(cells[15], "\"02\"");
        for (std::size_t k = 0; k < 6; ++k) sums[k] += std::stod(payments[i].amount[k]);
    }
    bool found = false;
    for (const auto& p : payments) found = found || rows[1].find("\"" + p.memberName + "\"") != std::string::npos;
    EXPECT_TRUE(found) << rows[1];

    const auto totals = cellsOf(rows[1 + payments.size()]);
    ASSERT_EQ(totals.size(), 15u);
    EXPECT_EQ(totals[0], "\"Totali..\"");
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(numberIn(totals[9 + k]), sums[k]) << "amount column " << k + 1;
    const auto headOffice = cellsOf(rows[2 + payments.size()]), rebates = cellsOf(rows[3 + payments.size()]);
    ASSERT_EQ(headOffice.size(), 2u);
    ASSERT_EQ(rebates.size(), 2u);
    EXPECT_EQ(headOffice[0], "\"Importo del Versamento alla Sede Centrale E.\"");
    EXPECT_EQ(numberIn(headOffice[1]), sums[1] + sums[4]);
    EXPECT_EQ(rebates[0], "\"Totale dei Ristorni per la Sezione E.\"");
    EXPECT_EQ(numberIn(rebates[1]), sums[2] + sums[5]);
}

TEST_F(DemoReportTest, CsvRefusesOtherFilesAndOutputsThatAreNotCsv) {
    std::ostringstream out, err;
    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "sezione.dat", std::nullopt, out, err), 2);
    EXPECT_NE(err.str().find("csv scrive solo versamen.arc"), std::string::npos) << err.str();
    // A slip of the hand must not write a table over a data file.
    const std::string section = test.readFile("sezione.dat");
    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "2025.osv/versamen.arc", test.home() / "sezione.dat", out, err),
              2);
    EXPECT_EQ(test.readFile("sezione.dat"), section);
    EXPECT_EQ(out.str(), "");

    EXPECT_EQ(spreadsheetExport::exportCsv(test.home() / "2025.osv/versamen.arc", test.home() / "Versamenti.CSV", out,
                                           err),
              0);
    EXPECT_TRUE(test.readFile("Versamenti.CSV").starts_with("\xEF\xBB\xBF\"N. record\";"));
    EXPECT_NE(out.str().find("(22 righe oltre l'intestazione)"), std::string::npos) << out.str();
}

TEST_F(DemoReportTest, ShowSumsUpEachLetterOfACapturedPrintOut) {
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
    std::size_t at = 0;
    for (const auto& part : expected) {
        const auto found = listing.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n---\n" << listing;
        at = found + part.size();
    }

    EXPECT_EQ(listing.find("\u2550"), std::string::npos) << "the closing lines keep their rule mark:\n" << listing;

    // A print-out cut short, behind bytes that belong to no letter.
    test.writeFile("cut.prn", "junk" + test.printer.bytes.substr(0, test.printer.bytes.size() - 100));
    std::ostringstream cutOut, cutErr;
    EXPECT_EQ(dataViewer::showDataFile(test.home() / "cut.prn", cutOut, cutErr), 1);
    EXPECT_NE(cutErr.str().find("i primi 4 byte non appartengono a una lettera"), std::string::npos) << cutErr.str();
    EXPECT_NE(cutErr.str().find("la lettera 2 è interrotta"), std::string::npos) << cutErr.str();
    EXPECT_NE(cutOut.str().find("2 lettere"), std::string::npos) << cutOut.str();

    test.writeFile("empty.prn", "");
    std::ostringstream emptyOut, emptyErr;
    EXPECT_EQ(dataViewer::showDataFile(test.home() / "empty.prn", emptyOut, emptyErr), 0);
    EXPECT_NE(emptyOut.str().find("0 byte, 0 lettere"), std::string::npos) << emptyOut.str();
}

}  // namespace
}  // namespace osv
