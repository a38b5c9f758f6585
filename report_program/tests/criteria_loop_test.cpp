// The criteria loop: whole runs of PRNQUOTE typing the two criteria, building and showing
// reports pass after pass, and leaving with Esc for the suite's menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv::testing {
namespace {

// Payments 1 to 8 are in batch "01" and 9 to 12 in "02". The type letter cycles over "ORN" by n %
// 3, so n = 1, 4 and 7 get 'R'.
ReportFixture twelvePayments() {
    ReportFixture fixture;
    for (int n = 1; n <= 12; ++n)
        fixture.payments.push_back(samplePayment(n, n <= 8 ? "01" : "02", std::string(1, "ORN"[n % 3])));
    return fixture;
}

// Rows and columns are the screen's own coordinates, as used in the text checks.
bool cursorAt(const Screen& screen, int row, int column) {
    return screen.cursorRow() == row && screen.cursorColumn() == column;
}

// The callbacks queued with then run during program.run(), at the point the keyboard script has
// reached.
TEST(CriteriaLoop, TypedCriteriaMoveOnByThemselvesAndAreKeptForTheNextPass) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    const Screen& s = tp.screen;
    std::vector<std::string> firstReport;

    tp.keyboard.then([&] {
        EXPECT_EQ(s.text(22, 1, 45), "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO");
        EXPECT_TRUE(runHasColour(s, 22, 1, 45, 15, 4));
        EXPECT_TRUE(cursorAt(s, 7, 33));
    });
    tp.keyboard.type("0").then([&] { EXPECT_TRUE(cursorAt(s, 7, 34)); });
    // The second digit fills the field and moves on to the member type.
    tp.keyboard.type("1").then([&] { EXPECT_TRUE(cursorAt(s, 7, 74)) << dumpScreen(s, 7, 7); });
    // The letter fills the one-character field: the report is built without Enter.
    tp.keyboard.type("r").then([&] {
        EXPECT_EQ(s.text(16, 32, 16), cp437("│Video o Stampa│")) << dumpScreen(s, 14, 18);
        // Batch 01, radio-club members: payments 1, 4 and 7.
        ASSERT_EQ(program.data().reportLineCount, 8);
        firstReport = reportFileLines(tp);
        // Only the first reportLineCount lines belong to this report, so the rest of the file is
        // cut off before comparing.
        firstReport.resize(8);
        EXPECT_EQ(firstReport[2].substr(0, 8), "   3 M7 ");
    });
    tp.keyboard.type("v").key("\x1b").then([&] {
        // A new pass: the status line again, both criteria still shown, editing field 1.
        EXPECT_EQ(s.text(22, 1, 45), "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO");
        EXPECT_EQ(s.text(7, 33, 2), "01");
        EXPECT_EQ(s.text(7, 74, 1), "R");
        // The cursor stands at column 35, just past the kept "01" in the field that starts at
        // column 33.
        EXPECT_TRUE(cursorAt(s, 7, 35));
    });
    // Two Enters accept both kept values unchanged. Building the same eight lines again shows the
    // criteria carried over into the new pass.
    tp.keyboard.type("\r\r").then([&] {
        std::vector<std::string> again = reportFileLines(tp);
        again.resize(static_cast<std::size_t>(program.data().reportLineCount));
        EXPECT_EQ(again, firstReport);
        EXPECT_EQ(s.text(16, 33, 14), "Video o Stampa");
    });
    // After viewing, the first Esc returns to the criteria and the second, in field 1, ends the
    // program.
    tp.keyboard.type("v").key("\x1b").key("\x1b");
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.data().tables.fieldValue[1], "01");
    EXPECT_EQ(program.data().tables.fieldValue[2], "R");
}

TEST(CriteriaLoop, UpGoesBackFromTheMemberTypeOnlyAndKeepsBothValues) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    const Screen& s = tp.screen;
    tp.keyboard.type("01N").type("v").key("\x1b");
    // Tab in field 2 leaves the cursor right of the N instead of moving on, because a filled field
    // does not advance by itself here.
    tp.keyboard.type("\t").then([&] { EXPECT_TRUE(cursorAt(s, 7, 75)); });  // just right of the N
    tp.keyboard.press(key::up).then([&] {
        EXPECT_TRUE(cursorAt(s, 7, 35));
        EXPECT_EQ(s.text(7, 74, 1), "N");
    });
    tp.keyboard.press(key::up).then([&] { EXPECT_TRUE(cursorAt(s, 7, 35)); });  // field 1 is the first
    tp.keyboard.key("\x1b");
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.data().tables.fieldValue[1], "01");
    EXPECT_EQ(program.data().tables.fieldValue[2], "N");
}

TEST(CriteriaLoop, EscInEitherFieldRemovesTheWorkFileAndStartsTheMenu) {
    struct Case {
        const char* name;
        const char* keys;
    };
    const Case cases[] = {
        {"field 1 at once", "\x1b"},
        {"field 2 at once", "\t\x1b"},
        {"field 1 after a report", "\r\rv\x1b\x1b"},
        {"field 2 after a report", "01R" "v\x1b" "\t\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        twelvePayments().write(tp);
        // The data files are captured before the run so that the run can be shown to leave them
        // byte for byte unchanged.
        const std::string payments = tp.readFile("2024.osv/versamen.arc");
        const std::string index = tp.readFile("2024.osv/verscodi.ind");
        const std::string section = tp.readFile("sezione.dat");
        ReportProgram program(tp.platform());
        tp.keyboard.type(c.keys);

        EXPECT_EQ(program.run(), 0);
        // No keys left means the program read exactly up to the final Esc and did not stop early.
        EXPECT_EQ(tp.keyboard.keysLeft(), 0u);
        EXPECT_FALSE(tp.exists("video2.pro"));
        EXPECT_EQ(tp.launcher.started, std::vector<std::string>{"menuosv"});
        EXPECT_EQ(tp.launcher.startedIn, tp.home());
        EXPECT_EQ(tp.readFile("2024.osv/versamen.arc"), payments);
        EXPECT_EQ(tp.readFile("2024.osv/verscodi.ind"), index);
        EXPECT_EQ(tp.readFile("sezione.dat"), section);
        EXPECT_TRUE(tp.printer.bytes.empty());
    }
}

TEST(CriteriaLoop, MenuProgramThatCannotBeStartedEndsAsAFailure) {
    TestPlatform tp;
    twelvePayments().write(tp);
    // Starting menuosv is made to fail, so leaving ends on the error screen. The "x" key below
    // lets the program get past that screen.
    tp.launcher.programMissing = true;
    ReportProgram program(tp.platform());
    tp.keyboard.type("\x1b").then([&] {
        EXPECT_EQ(tp.screen.text(1, 1, 24), "File non trovato nel mod") << dumpScreen(tp.screen, 1, 2);
    });
    tp.keyboard.type("x");
    EXPECT_NE(program.run(), 0);
    EXPECT_EQ(program.farewell(), "File non trovato nel modulo PRNQUOTE all'indirizzo leaveProgram");
}

}  // namespace
}  // namespace osv::testing
