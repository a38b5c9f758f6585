/*
 * Drives ReportProgram's report building step by step on a suite home written by ReportFixture,
 * then reads back the records of the report work file to check columns, selection, order, totals
 * and the error paths. The start helper must run before build: it writes the files, then reads
 * startup data and opens the payment and report files. The report file is reused across builds
 * within one test, so a report's extent is taken from reportLineCount, not from the number of
 * records on disk. The last five lines of every report close it: a rule, the totals, a double rule
 * and the two amounts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv {
namespace {

using testing::ReportFixture;
using testing::reportFileLines;
using testing::samplePayment;

// One report record of 190 bytes of 0xC4; it is the first of the five closing lines, right after
// the last payment line.
const std::string singleRule(190, '\xC4');

class ReportBuilderTest : public ::testing::Test {
protected:
    // Writes the fixture first, so the files exist, then readies the program in this order:
    // startup data, then the payment files, then the report file.
    void start(const ReportFixture& fixture) {
        fixture.write(home);
        program.readStartupData();
        program.openPaymentFiles();
        program.openReportFile();
    }
    // An empty identifier or member type matches any payment; the returned records may include
    // leftovers of a longer earlier build.
    std::vector<std::string> build(const std::string& identifier, const std::string& memberType) {
        program.setCriteria(identifier, memberType);
        program.buildReport();
        return reportFileLines(home);
    }
    // The member codes of the payment lines of the last build, in report order.
    std::vector<std::string> listedMembers(const std::vector<std::string>& lines) const {
        std::vector<std::string> codes;
        // Payment lines are records 0 .. reportLineCount - 6; the member code is the 8 bytes from
        // offset 14, trimmed of trailing blanks.
        for (int r = 0; r < program.data().reportLineCount - 5; ++r) codes.push_back(trimTrailingBlanks(lines[r].substr(14, 8)));
        return codes;
    }

    // Declared before program, so it is constructed first and program can take its platform.
    testing::TestPlatform home;
    ReportProgram program{home.platform()};
};

TEST_F(ReportBuilderTest, PaymentLineColumns) {
    PaymentFields p = samplePayment(7, "12", "R", {"31.5", "15", "16.5", "10", "5", "5"});
    p.membershipNo = "MATR1234";
    p.memberCode = "COD12345";
    p.address = "VIA DEI MILLE 1";
    p.postcode = "65100";
    p.town = "PESCARA";
    p.province = "PE";
    p.description = "QUOTA 2024";
    ReportFixture fixture;
    fixture.payments = {p};
    start(fixture);
    const auto lines = build("", "");
    const std::string& line = lines.at(0);
    // Every record is 190 bytes, payment lines included.
    ASSERT_EQ(line.size(), 190u);

    struct Column {
        int first;
        std::string text;
    };
    // Columns are 1-based, so column 15 is the 8-byte member code at offset 14 plus its blank; the
    // last entry carries the sixth amount, then the identifier 12 and the type R.
    const Column columns[] = {
        {1, "   1 "},
        {6, "MATR1234 "},
        {15, "COD12345 "},
        {24, "SOCIO NUMERO 7           "},
        {49, "VIA DEI MILLE 1              "},
        {78, "65100 "},
        {84, "PESCARA           "},
        {102, " (PE) "},
        {108, "QUOTA 2024                "},
        {134, "31.5      15    "},
        {150, "   16.5  "},
        {159, "   10    "},
        {168, "   5     "},
        {177, "   5      12 R"},
    };
    for (const auto& c : columns)
        EXPECT_EQ(line.substr(static_cast<std::size_t>(c.first - 1), c.text.size()), c.text) << "column " << c.first;
}

TEST_F(ReportBuilderTest, FollowsTheIndexOrder) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1), samplePayment(2), samplePayment(3)};
    // The index sets report order: record 3 is listed first and numbered 1. The progressive number
    // counts lines, not records, so C2, listed last, shows 3.
    fixture.index = std::vector<std::int16_t>{3, 1, 2};
    start(fixture);
    const auto lines = build("", "");
    EXPECT_EQ(listedMembers(lines), (std::vector<std::string>{"C3", "C1", "C2"}));
    EXPECT_EQ(lines[0].substr(0, 4), "   1");
    EXPECT_EQ(lines[2].substr(0, 4), "   3");
    EXPECT_EQ(lines[3], singleRule);
}

TEST_F(ReportBuilderTest, SelectsByIdentifierAndMemberType) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1, "01", "O"), samplePayment(2, "01", "N"), samplePayment(3, "02", "N"),
                        samplePayment(4, "1", "R"),  samplePayment(5, "01", "R"), samplePayment(6, "  ", "N")};
    start(fixture);
    struct Case {
        std::string identifier, memberType;
        std::vector<std::string> listed;
    };
    // An empty criterion matches anything, including payment 6's blank identifier. A given
    // identifier must equal the stored two bytes, so neither "1" nor "0" selects "01" or "1 ".
    const Case cases[] = {
        {"", "", {"C1", "C2", "C3", "C4", "C5", "C6"}},
        {"01", "", {"C1", "C2", "C5"}},
        {"", "N", {"C2", "C3", "C6"}},
        {"01", "N", {"C2"}},
        {"1", "", {}},  // the stored identifier "1 " has two bytes
        {"0", "R", {}},
        {"03", "", {}},
    };
    for (const auto& c : cases) {
        const auto lines = build(c.identifier, c.memberType);
        EXPECT_EQ(listedMembers(lines), c.listed) << '"' << c.identifier << "\" \"" << c.memberType << '"';
        // Whatever is selected, five closing lines follow, with the rule at index listed.size().
        EXPECT_EQ(program.data().reportLineCount, static_cast<std::int16_t>(c.listed.size() + 5));
        EXPECT_EQ(lines[static_cast<std::size_t>(program.data().reportLineCount - 5)], singleRule);
    }
}

TEST_F(ReportBuilderTest, EmptyReportIsTheFiveSummaryLines) {
    start(ReportFixture{});
    const auto lines = build("", "");
    ASSERT_EQ(program.data().reportLineCount, 5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], singleRule);
    // With no payments every total is 0; the totals line starts at offset 121 and ends with five
    // blanks to fill 190 bytes.
    EXPECT_EQ(lines[1], std::string(121, ' ') + "Totali..         0         0        0        0        0        0     ");
    EXPECT_EQ(lines[2], std::string(121, ' ') + std::string(64, '\xCD') + "     ");
    EXPECT_EQ(lines[3], std::string(131, ' ') + "Importo del Versamento alla Sede Centrale E.         0\xCD    ");
    EXPECT_EQ(lines[4], std::string(138, ' ') + "Totale dei Ristorni per la Sezione E.         0\xCD    ");
    for (const auto& line : lines) EXPECT_EQ(line.size(), 190u);
}

TEST_F(ReportBuilderTest, TotalsStandUnderTheirColumns) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1, "01", "O", {"31.5", "15", "16.5", "10", "4", "6"}),
                        samplePayment(2, "01", "O", {"31.5", "15.25", "16.25", "10", "4", "6"})};
    start(fixture);
    const auto lines = build("", "");
    ASSERT_EQ(program.data().reportLineCount, 7);
    const std::string& totals = lines[3];
    EXPECT_EQ(totals.substr(121, 9), "Totali.. ");
    // Worked: column 1 is 31.5 + 31.5 = 63, column 2 is 15 + 15.25 = 30.25, column 3 is 16.5 +
    // 16.25 = 32.75. Offsets are 1-based, nine bytes per total, with one blank after the first.
    const std::pair<int, std::string> columns[] = {{131, "       63"}, {140, " "},         {141, "    30.25"},
                                                   {150, "    32.75"}, {159, "       20"}, {168, "        8"},
                                                   {177, "       12"}, {186, "     "}};
    for (const auto& [first, text] : columns) EXPECT_EQ(totals.substr(static_cast<std::size_t>(first - 1), text.size()), text);
    EXPECT_EQ(lines[5].substr(131, 45), "Importo del Versamento alla Sede Centrale E. ");
    // The head office's amount is columns 2 and 5, 30.25 + 8 = 38.25; the rebates below are
    // columns 3 and 6, 32.75 + 12 = 44.75.
    EXPECT_EQ(lines[5].substr(176, 10), "    38.25\xCD");
    EXPECT_EQ(lines[6].substr(138, 38), "Totale dei Ristorni per la Sezione E. ");
    EXPECT_EQ(lines[6].substr(176, 14), "    44.75\xCD    ");
    // columnTotal is indexed from 1: [1] holds the first amount column's total.
    EXPECT_EQ(program.data().columnTotal[1], 63);
    EXPECT_EQ(program.data().columnTotal[2], 30.25);
}

// Totals show the decimal sum of the amounts, not the binary sum cut to two decimals.
TEST_F(ReportBuilderTest, TotalsShowTheDecimalSumOfTheAmounts) {
    struct Case {
        std::vector<std::string> amounts;
        std::string total;
    };
    // 12.345 shows as 12.34, not 12.35. A comma is read as the decimal point. A trailing zero is
    // not shown, so 31.50 prints as 31.5.
    const Case cases[] = {
        {{"0.1", "0.7"}, "      0.8"},
        {{"18.08", "18.08", "18.08"}, "    54.24"},
        {std::vector<std::string>(10, "0.01"), "      0.1"},
        {{"0.1", "0.2"}, "      0.3"},
        {{"12.345"}, "    12.34"},
        {{"0.07"}, "     0.07"},
        {{"99.9"}, "     99.9"},
        {{"-0.5"}, "     -0.5"},
        {{"31,50", "31.5"}, "     62.5"},
        {{"99.99", "0.01", "-0.1"}, "     99.9"},
        // The most decimal places of any amount count, not those of the last one added.
        {{"31.50", ""}, "     31.5"},
        {{"0.25", "1", "2"}, "     3.25"},
    };
    for (const auto& c : cases) {
        ReportFixture fixture;
        int n = 0;
        // The same amounts in every column: the head office's amount and the rebates add two.
        for (const auto& a : c.amounts) fixture.payments.push_back(samplePayment(++n, "01", "O", {a, a, a, a, a, a}));
        // Each case gets a fresh suite home and program, so no case's files or report records
        // reach the next.
        testing::TestPlatform caseHome;
        ReportProgram caseProgram(caseHome.platform());
        fixture.write(caseHome);
        caseProgram.readStartupData();
        caseProgram.openPaymentFiles();
        caseProgram.openReportFile();
        caseProgram.buildReport();
        const auto lines = reportFileLines(caseHome);
        // With s payment lines, record s is the rule and s + 1 the totals; the six 0-based offsets
        // are the nine-byte amount columns.
        const auto s = static_cast<std::size_t>(c.amounts.size());
        for (std::size_t first : {130u, 140u, 149u, 158u, 167u, 176u})
            EXPECT_EQ(lines[s + 1].substr(first, 9), c.total) << c.total;
    }
    // The closing amounts add two columns of noisy totals.
    ReportFixture fixture;
    fixture.payments = {samplePayment(1, "01", "O", {"", "0.1", "0.1", "", "0.7", "0.7"}),
                        samplePayment(2, "01", "O", {"", "0.7", "0.2", "", "0.1", "0.1"})};
    start(fixture);
    const auto lines = build("", "");
    // Columns 2 and 5 total 0.8 each, so 1.6; columns 3 and 6 total 0.3 and 0.8, so 1.1.
    EXPECT_EQ(lines[5].substr(176, 9), "      1.6");
    EXPECT_EQ(lines[6].substr(176, 9), "      1.1");
}

TEST_F(ReportBuilderTest, BadIndexEntryStopsAfterTheLinesWritten) {
    for (const std::int16_t bad : {std::int16_t{0}, std::int16_t{-1}}) {
        testing::TestPlatform caseHome;
        ReportProgram caseProgram(caseHome.platform());
        ReportFixture fixture;
        fixture.payments = {samplePayment(1), samplePayment(2), samplePayment(3)};
        // Entry 2 is written before the bad entry throws, so the report file keeps exactly one
        // record, for C2.
        fixture.index = std::vector<std::int16_t>{2, bad, 1};
        fixture.write(caseHome);
        caseProgram.readStartupData();
        caseProgram.openPaymentFiles();
        caseProgram.openReportFile();
        try {
            caseProgram.buildReport();
            ADD_FAILURE() << "entry " << bad << " was read";
        } catch (const OsError& error) {
            EXPECT_EQ(error.number(), errorNumber::badRecordNumber);
            EXPECT_STREQ(error.what(), "Numero del record errato");
        }
        const auto lines = reportFileLines(caseHome);
        ASSERT_EQ(lines.size(), 1u) << "entry " << bad;
        EXPECT_EQ(lines[0].substr(14, 8), "C2      ");
    }
}

TEST_F(ReportBuilderTest, IndexShorterThanThePaymentsStopsAtTheFirstMissingEntry) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1), samplePayment(2), samplePayment(3)};
    // Three payments but only two entries. The missing third entry reads as 0, as entry 5 does in
    // the last test, and is refused after two lines are written.
    fixture.index = std::vector<std::int16_t>{3, 2};
    start(fixture);
    EXPECT_THROW(build("", ""), OsError);
    EXPECT_EQ(reportFileLines(home).size(), 2u);
}

TEST_F(ReportBuilderTest, EntryBeyondTheEndReadsAsAZeroRecord) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1, "01", "O", {"10", "", "", "", "", ""}), samplePayment(2)};
    // Entry 9 lies past the two records and reads as all zero bytes. It is numbered 1 like any
    // first line, with NULs where text would be and 0 in each amount, so column 1's total is 10
    // from payment 1 alone.
    fixture.index = std::vector<std::int16_t>{9, 1};
    start(fixture);

    auto lines = build("", "");
    ASSERT_EQ(program.data().reportLineCount, 7);
    const std::string& zeroLine = lines[0];
    EXPECT_EQ(zeroLine.substr(0, 5), "   1 ");
    EXPECT_EQ(zeroLine.substr(5, 8), std::string(8, '\0'));
    EXPECT_EQ(zeroLine.substr(101, 6), std::string(" (\0\0) ", 6));
    EXPECT_EQ(zeroLine.substr(185, 5), std::string(" \0\0 \0", 5));
    EXPECT_EQ(lines[3].substr(130, 9), "       10");

    // The zero record's identifier is NUL bytes, so asking for 01 keeps only payment 1: one line
    // plus five.
    lines = build("01", "");
    EXPECT_EQ(program.data().reportLineCount, 6);
}

TEST_F(ReportBuilderTest, ShorterReportLeavesTheEarlierLinesBehind) {
    ReportFixture fixture;
    fixture.payments = {samplePayment(1, "01", "O"), samplePayment(2, "01", "N"), samplePayment(3, "01", "O")};
    start(fixture);
    // Three payments give 3 + 5 = 8 records.
    const auto first = build("", "");
    ASSERT_EQ(first.size(), 8u);
    // Only C2 is of type N, so 6 records are written over the first 8; records 7 and 8 of the
    // first build stay on disk.
    const auto second = build("", "N");
    EXPECT_EQ(program.data().reportLineCount, 6);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[0].substr(14, 8), "C2      ");
    EXPECT_EQ(second[1], singleRule);
    EXPECT_EQ(second[6], first[6]);
    EXPECT_EQ(second[7], first[7]);

    // readReportLine takes a 1-based record number and reads past reportLineCount too, returning
    // the leftover record 8.
    program.readReportLine(1);
    EXPECT_EQ(program.data().reportRecord, second[0]);
    program.readReportLine(8);
    EXPECT_EQ(program.data().reportRecord, first[7]);
}

TEST_F(ReportBuilderTest, ProgressiveNumberKeepsItsLastFourDigits) {
    ReportFixture fixture;
    // With 10001 payments the progressive number keeps only its last four digits, so 10000 shows
    // 0000 and 10001 shows 0001, while totals are not cut.
    fixture.payments.assign(10001, samplePayment(1, "01", "O", {"1", "", "", "", "", ""}));
    start(fixture);
    const auto lines = build("", "");
    ASSERT_EQ(program.data().reportLineCount, 10006);
    const std::pair<std::size_t, std::string> numbers[] = {
        {9, "   9"}, {10, "  10"}, {999, " 999"}, {1000, "1000"}, {9999, "9999"}, {10000, "0000"}, {10001, "0001"}};
    for (const auto& [r, number] : numbers) EXPECT_EQ(lines[r - 1].substr(0, 5), number + " ") << r;
    // Record 10002 is the totals line: 10001 payment lines, then the rule. Each payment adds 1 to
    // column 1.
    EXPECT_EQ(lines[10002].substr(130, 9), "    10001");
}

TEST_F(ReportBuilderTest, PaymentCountIgnoresATrailingPartialRecord) {
    ReportFixture fixture;
    start(fixture);
    EXPECT_EQ(program.paymentCount(), 0);
    // 1000 blanks hold five whole records; the count is the file's whole records only, and it is
    // read anew at each call.
    home.writeFile("2024.osv/versamen.arc", std::string(1000, ' '));
    EXPECT_EQ(program.paymentCount(), 5);
}

TEST_F(ReportBuilderTest, IndexEntriesAreSixteenBitsLowByteFirst) {
    start(ReportFixture{});
    // Four 16-bit entries, low byte first and signed: 01 00 is 1, 00 01 is 256, FF FF is -1, FF 7F
    // is 32767. Entry 5 lies past the end and reads as 0.
    home.writeFile("2024.osv/verscodi.ind", std::string("\x01\x00\x00\x01\xFF\xFF\xFF\x7F", 8));
    EXPECT_EQ(program.readIndexEntry(1), 1);
    EXPECT_EQ(program.readIndexEntry(2), 256);
    EXPECT_EQ(program.readIndexEntry(3), -1);
    EXPECT_EQ(program.readIndexEntry(4), 32767);
    EXPECT_EQ(program.readIndexEntry(5), 0);
}

}  // namespace
}  // namespace osv
