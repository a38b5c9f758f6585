// The printed letter: whole runs of PRNQUOTE that answer "S" to the output choice, checked
// byte by byte against letters composed here from the report lines the run left in video2.pro.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv::testing {
namespace {

const std::string header =
    " N.P. Matri.la Codice   Cognome e Nome           Indirizzo                    CAP   Comune        "
    "Provincia Descrizione                Quota    O.S.V.  Sezione   Imm.ne   O.S.V.  Sezione VE T";

std::string spaces(std::size_t n) { return std::string(n, ' '); }
std::string repeated(std::size_t n, char c) { return std::string(n, c); }

// Twelve payments over two batches and the three member types.
std::vector<PaymentFields> twelvePayments() {
    std::vector<PaymentFields> payments;
    for (int n = 1; n <= 12; ++n)
        payments.push_back(samplePayment(n, n <= 8 ? "01" : "02", std::string(1, "ORN"[n % 3])));
    return payments;
}

struct LetterRun {
    std::string printed;
    std::vector<std::string> reportLines;  // records 1 .. reportLineCount of video2.pro
    PrintoutInfo info;                     // what the print-out said of itself
    int exitStatus = -1;
};

// Types the criteria (keys for both fields, ending the second), asks for the print-out in the
// given layout answer, then leaves with Esc.
LetterRun printLetter(const std::string& criteriaKeys, const std::string& layoutAnswer,
                      const ReportFixture& fixture, Date today = {5, 3, 2024}) {
    TestPlatform tp;
    tp.clock.date = today;
    fixture.write(tp);
    LetterRun run;
    ReportProgram program(tp.platform());
    tp.keyboard.type(criteriaKeys).type("s").type(layoutAnswer).then([&] {
        run.printed = tp.printer.bytes;
        run.info = tp.printer.info;
        EXPECT_EQ(tp.printer.jobs, 1);
        run.reportLines = reportFileLines(tp);
        run.reportLines.resize(static_cast<std::size_t>(program.data().reportLineCount));
    });
    tp.keyboard.key("\x1b");
    run.exitStatus = program.run();
    return run;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(bytes.substr(from, at - from));
    lines.push_back(bytes.substr(from));
    return lines;
}

// The table rows of a report line, as the letter must frame them.
std::string tableRows(const std::string& line, bool eightyColumns, bool paymentLine) {
    if (!eightyColumns) return "\xB3" + line + "\xB3\r\n";
    std::string rows = "\xB3" + line.substr(0, 48) + line.substr(107, 83) + "\xB3\r\n";
    if (paymentLine) rows += "\xB3" + spaces(5) + line.substr(48, 58) + spaces(68) + "\xB3\r\n";
    return rows;
}

// The whole letter of the sample section for the 2024 archive, dated 05/03/2024.
std::string expectedLetter(bool eightyColumns, const std::vector<std::string>& lines, const std::string& subject,
                           const std::string& identifierLine) {
    const std::size_t width = eightyColumns ? 131 : 190;
    std::string out = eightyColumns ? "\x1b@\x0f" : "\x1b@";
    out += spaces(49) + "             O. S. V.\r\n";
    out += spaces(49) + "ORDINE SOCI VOLONTEROSI\r\n";
    out += spaces(50) + "SEZIONE DI PESCARA - CODICE PE01\r\n";  // 32 characters centred on 66
    out += "\r\n\r\n";
    out += "Pescara, 05/03/2024\r\n";
    out += spaces(102) + "SPETT.LE\r\n";
    out += spaces(102) + "SEGRETERIA GENERALE O.S.V.\r\n";
    out += spaces(102) + "VIA DEI VOLONTARI, 25\r\n";
    out += spaces(102) + spaces(14) + "00185 ROMA\r\n";
    out += "\r\n";
    out += "OGGETTO: Versamento quote sociali anno 2024 " + subject + "\r\n";
    out += identifierLine + "\r\n";
    if (!eightyColumns) out += "\x0f";
    out += "\r\n";
    out += "\xD5" + repeated(width, '\xCD') + "\xB8\r\n";
    out += "\xB3" + (eightyColumns ? header.substr(1, 48) + header.substr(108, 83) : header.substr(1)) + "\xB3\r\n";
    out += "\xC3" + repeated(width, '\xC4') + "\xB4\r\n";
    const std::size_t paymentLines = lines.size() - 5;
    for (std::size_t k = 0; k < lines.size(); ++k) out += tableRows(lines[k], eightyColumns, k < paymentLines);
    out += "\xD4" + repeated(width, '\xCD') + "\xBE\r\n";
    if (!eightyColumns) out += "\x12";
    out += "\r\n";
    out += "Distinti saluti.\r\n";
    out += "\r\n";
    out += spaces(104) + "IL PRESIDENTE\r\n";    // 13 characters centred on 110
    out += spaces(102) + "PE01 MARIO ROSSI\r\n";  // 16 characters centred on 110
    out += "\r\n";
    out += spaces(97) + repeated(27, '\xC4') + "\x0c";
    return out;
}

TEST(ReportLetter, BothLayoutsPrintTheWholeLetterByteForByte) {
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    const std::string subject = "- Soci OSV Ordinari, Familiari e Juniores.";
    const std::string identifierLine = spaces(9) + "Identificativo del Versamento:01";
    struct Case {
        const char* answer;
        bool eightyColumns;
    };
    for (const Case& c : {Case{"S", true}, Case{"n", false}}) {
        SCOPED_TRACE(c.answer);
        const LetterRun run = printLetter("01O", c.answer, fixture);
        EXPECT_EQ(run.exitStatus, 0);
        // Payments 3 and 6 are batch 01 of ordinary members: two payment lines and the five closing lines.
        ASSERT_EQ(run.reportLines.size(), 7u);
        ASSERT_EQ(run.printed, expectedLetter(c.eightyColumns, run.reportLines, subject, identifierLine));

        const std::vector<std::string> lines = splitLines(run.printed);
        for (const auto& line : lines) EXPECT_LE(line.size(), 192u);
        // The address of a payment is on its continuation row only in the 80-column layout.
        int addressRows = 0;
        for (const auto& line : lines) addressRows += line.find("VIA ROMA 3") != std::string::npos ? 1 : 0;
        EXPECT_EQ(addressRows, 1);
        EXPECT_EQ(run.printed.substr(run.printed.size() - 28), repeated(27, '\xC4') + "\x0c");
    }
}

TEST(ReportLetter, SubjectAndIdentifierFollowTheCriteria) {
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    fixture.pointerRecord = "2031.osv";
    fixture.archiveDir = "2031.osv";
    struct Case {
        const char* keys;
        const char* subject;
        const char* identifierLine;
    };
    const Case cases[] = {
        {"\r\r", "- Soci OSV Ordinari, Familiari, Juniores, OSV RADIO CLUB e nuove adesioni.", ""},
        {"\rO", "- Soci OSV Ordinari, Familiari e Juniores.", ""},
        {"02R", "- Soci OSV RADIO CLUB.", "         Identificativo del Versamento:02"},
        {"7\rN", "- Nuove adesioni O.S.V. e O.S.V. RADIO CLUB.", "         Identificativo del Versamento:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const std::vector<std::string> lines = splitLines(printLetter(c.keys, "N", fixture).printed);
        ASSERT_GT(lines.size(), 14u);
        EXPECT_EQ(lines[11], std::string("OGGETTO: Versamento quote sociali anno 2031 ") + c.subject);
        EXPECT_EQ(lines[12], c.identifierLine);
        EXPECT_EQ(lines[13], "\x0f");  // the wide layout condenses from the table on
    }
}

// A printer that makes a document of the letter learns what it is: its subject with the
// identifier and year, its section, the suite and version that made it, and for the file's
// name the year and identifier.
TEST(ReportLetter, TheLetterTellsThePrinterWhatItIs) {
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    fixture.pointerRecord = "2031.osv";
    fixture.archiveDir = "2031.osv";
    const struct {
        const char* keys;
        const char* title;
        const char* filePrefix;
    } cases[] = {
        {"02R", "Versamento quote sociali anno 2031 - Soci OSV RADIO CLUB. Identificativo del Versamento: 02",
         "stampa-2031-id02"},
        {"\r\r",
         "Versamento quote sociali anno 2031 - Soci OSV Ordinari, Familiari, Juniores, OSV RADIO CLUB e nuove adesioni.",
         "stampa-2031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const PrintoutInfo info = printLetter(c.keys, "S", fixture).info;
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.author, "SEZIONE DI PESCARA - CODICE PE01");
        EXPECT_EQ(info.creator, "O.S.V. 1.4");
        EXPECT_EQ(printoutFilePrefix("stampa", info.fileNameHint), c.filePrefix);
    }
}

TEST(ReportLetter, ReportWithoutPaymentsPrintsOnlyTheClosingLines) {
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    const LetterRun run = printLetter("99\r", "s", fixture);
    const std::vector<std::string> lines = splitLines(run.printed);
    std::size_t top = 0;
    while (top < lines.size() && lines[top].rfind("\xD5", 0) != 0) ++top;
    ASSERT_LT(top + 8, lines.size());
    EXPECT_EQ(lines[top + 1], "\xB3" + header.substr(1, 48) + header.substr(108, 83) + "\xB3");
    EXPECT_EQ(lines[top + 2].substr(0, 2), "\xC3\xC4");
    // The rule, the totals, the double rule and the two amounts, without continuation rows.
    EXPECT_EQ(lines[top + 3], "\xB3" + repeated(131, '\xC4') + "\xB3");
    const std::string zero = spaces(8) + "0";
    std::string totals = "Totali.. " + zero + " ";
    for (int k = 2; k <= 6; ++k) totals += zero;
    EXPECT_EQ(lines[top + 4], "\xB3" + spaces(62) + totals + spaces(5) + "\xB3");
    EXPECT_EQ(lines[top + 5], "\xB3" + spaces(62) + repeated(64, '\xCD') + spaces(5) + "\xB3");
    EXPECT_EQ(lines[top + 6],
              "\xB3" + spaces(72) + "Importo del Versamento alla Sede Centrale E. " + zero + "\xCD    \xB3");
    EXPECT_EQ(lines[top + 7], "\xB3" + spaces(79) + "Totale dei Ristorni per la Sezione E. " + zero + "\xCD    \xB3");
    EXPECT_EQ(lines[top + 8], "\xD4" + repeated(131, '\xCD') + "\xBE");
}

// The continuation row follows the number a line begins with, not its place: the
// ten-thousandth payment shows 0000 and so gets none.
TEST(ReportLetter, PaymentNumberedZeroGetsNoContinuationRow) {
    ReportFixture fixture;
    fixture.payments.assign(10001, samplePayment(1));
    const LetterRun run = printLetter("\r\r", "S", fixture);
    ASSERT_EQ(run.reportLines.size(), 10006u);
    const std::vector<std::string> lines = splitLines(run.printed);
    const auto rowOf = [&](const std::string& number) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind("\xB3" + number + " ", 0) == 0; });
    };
    const std::string continuation = "\xB3" + spaces(5) + run.reportLines[0].substr(48, 58) + spaces(68) + "\xB3";
    for (const char* number : {"9999", "0001"}) {
        const auto row = rowOf(number);
        ASSERT_NE(row, lines.end()) << number;
        EXPECT_EQ(*std::next(row), continuation) << number;
    }
    const auto zero = rowOf("0000");
    ASSERT_NE(zero, lines.end());
    EXPECT_EQ(std::next(zero)->substr(0, 6), "\xB3" "0001 ");
}

TEST(ReportLetter, EmptySignatureCodeKeepsItsJoiningBlankInTheCentring) {
    ReportFixture fixture;
    fixture.section->signatureCode = "";
    fixture.section->sectionCode = "";
    const std::vector<std::string> lines = splitLines(printLetter("\r\r", "N", fixture).printed);
    ASSERT_GT(lines.size(), 4u);
    // " MARIO ROSSI" is 12 characters: 104 blanks, then the joining blank and the name.
    EXPECT_EQ(lines[lines.size() - 3], spaces(104) + " MARIO ROSSI");
    // "SEZIONE DI PESCARA - CODICE " is 28 characters: 52 blanks.
    EXPECT_EQ(lines[2], spaces(52) + "SEZIONE DI PESCARA - CODICE ");
}

TEST(ReportLetter, LayoutQuestionTakesOnlySOrNAndMakesNoSound) {
    TestPlatform tp;
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    fixture.write(tp);
    ReportProgram program(tp.platform());
    std::size_t soundsBefore = 0;
    tp.keyboard.type("\r\r").type("s").then([&] {
        soundsBefore = tp.speaker.sounds.size();
        const Screen& s = tp.screen;
        EXPECT_EQ(s.text(16, 33, 14), "Mod.80 c.<S/N>") << dumpScreen(s, 14, 18);
        EXPECT_TRUE(runHasColour(s, 16, 33, 9, 15, 2));
        EXPECT_TRUE(runHasColour(s, 16, 42, 5, 15, 5));
    });
    tp.keyboard.key("\x1b").press(key::down).type("x\r");
    tp.keyboard.then([&] {
        EXPECT_TRUE(tp.printer.bytes.empty());
        EXPECT_EQ(tp.speaker.sounds.size(), soundsBefore);
    });
    tp.keyboard.type("n").then([&] {
        EXPECT_EQ(tp.printer.jobs, 1);
        EXPECT_EQ(tp.printer.bytes.substr(0, 3), "\x1b@ ");  // wide layout: no SI up front
        EXPECT_EQ(tp.screen.text(16, 33, 14), "Mod.80 c.<S/N>");  // the question stays
    });
    tp.keyboard.key("\x1b");
    EXPECT_EQ(program.run(), 0);
}

// Control bytes typed into the section's or a member's data would reach the printer as
// commands (ESC @ resets it, FF throws a page, SI/DC2 change the pitch): they print as blanks,
// and nothing else of the letter changes.
TEST(ReportLetter, ControlBytesInDataFieldsPrintAsBlanks) {
    const std::string hostile = std::string("A\x1b@B\x0c") + '\0' + "C\x0f\x12\x7f\x1b" "E";
    const auto blanked = [](std::string text) {
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
        return text;
    };
    const auto fixtureWith = [&](const auto& fieldText) {
        ReportFixture fixture;
        fixture.payments = twelvePayments();
        fixture.section->sectionName = fieldText("PE");
        fixture.section->sectionPlace = fieldText("PE");
        fixture.section->signatureName = fieldText("ROSSI");
        PaymentFields& payment = fixture.payments[0];
        payment.memberName = fieldText(payment.memberName.substr(0, 8));
        payment.address = fieldText("VIA");
        payment.description = fieldText("Q");
        return fixture;
    };
    const auto withHostile = [&](const std::string& text) { return text + hostile; };
    const auto withBlanks = [&](const std::string& text) { return text + blanked(hostile); };
    for (const char* layout : {"S", "N"}) {
        SCOPED_TRACE(layout);
        const std::string printed = printLetter("\r\r", layout, fixtureWith(withHostile)).printed;
        EXPECT_EQ(printed, printLetter("\r\r", layout, fixtureWith(withBlanks)).printed);
        // The letter's own codes only: one reset at the start, one form feed at the end.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x1b'), 1);
        EXPECT_EQ(printed.find('\x0c'), printed.size() - 1);
        EXPECT_EQ(printed.find('\0'), std::string::npos);
    }
}

TEST(ReportLetter, FailingPrinterEndsOnTheFatalErrorScreenWithNothingPrinted) {
    TestPlatform tp;
    ReportFixture fixture;
    fixture.payments = twelvePayments();
    fixture.write(tp);
    tp.printer.failing = true;
    tp.printer.failureDetail = "Stampa non riuscita: \"lp -o raw\" ha risposto: lp: Error - no default destination "
                               "available. (stato 1)";
    ReportProgram program(tp.platform());
    tp.keyboard.type("\r\rsS").then([&] {
        EXPECT_EQ(tp.screen.text(1, 1, 50), "Errore di I/O sulla periferica nel modulo PRNQUOTE")
            << dumpScreen(tp.screen, 1, 3);
    });
    tp.keyboard.type("x");
    EXPECT_NE(program.run(), 0);
    EXPECT_TRUE(tp.printer.bytes.empty());
    EXPECT_EQ(tp.printer.jobs, 0);
    EXPECT_TRUE(tp.launcher.started.empty());
    // The screen says what the old program said; the cause follows after the terminal is given back.
    EXPECT_EQ(program.farewell(),
              "Errore di I/O sulla periferica nel modulo PRNQUOTE all'indirizzo printReportLetter\n" +
                  tp.printer.failureDetail);
    // Keys typed while the printer was at work do not dismiss the screen: they are dropped
    // before it waits.
    EXPECT_EQ(tp.keyboard.discards, std::vector<std::size_t>{4});
}

}  // namespace
}  // namespace osv::testing
