/*
 * Tests how ReportProgram starts up on a fake platform. ReportFixture writes the suite files into
 * a temporary home. Each test then either calls the start-up steps itself or calls run() with a
 * scripted keyboard. It checks the title screen's text and colours, the tables and section fields
 * read in, and the files the program creates. It also checks the fatal-error screen and farewell
 * line when the pointer file or work archive is missing, or when building the report fails. A
 * pointer that would lead outside the home must be refused with pathNotFound.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv {
namespace {

using testing::dumpScreen;
using testing::ReportFixture;
using testing::runHasColour;
using testing::TestPlatform;

// Colour indexes given to runHasColour as its fifth and sixth arguments (foreground, then
// background), after row, start column and run length.
constexpr int white = 15, blue = 1, red = 4, green = 2, black = 0, lightGrey = 7, brown = 6;

class ReportStartupTest : public ::testing::Test {
protected:
    // The order matters: openPaymentFiles uses the archive name that readStartupData took from the
    // pointer record, and the title screen shows that name.
    void startUp() {
        program.readStartupData();
        program.drawTitleScreen();
        program.openPaymentFiles();
        program.openReportFile();
    }

    TestPlatform home;
    // Members are built in declaration order, so home exists before program takes home.platform().
    ReportProgram program{home.platform()};
};

TEST_F(ReportStartupTest, TitleScreen) {
    ReportFixture().write(home);
    startUp();
    const Screen& screen = home.screen;
    const std::string shown = dumpScreen(screen);

    // The three runs cover the whole 80-column row: 15 + 46 + 19, starting at columns 1, 16 and
    // 62.
    EXPECT_EQ(screen.text(1), std::string(15, ' ') + "STAMPE  DEI  VERSAMENTI  DELLE  QUOTE  SOCIALI" +
                                  std::string(19, ' ')) << shown;
    EXPECT_TRUE(runHasColour(screen, 1, 1, 15, white, blue));
    EXPECT_TRUE(runHasColour(screen, 1, 16, 46, white, red));
    EXPECT_TRUE(runHasColour(screen, 1, 62, 19, white, blue));

    // 26 + 28 + 26 = 80; the middle 28 columns hold the archive label in white on red.
    EXPECT_EQ(screen.text(2), std::string(26, '\xCD') + "< ARCHIVIO DI LAVORO: 2024 >" + std::string(26, '\xCD')) << shown;
    EXPECT_TRUE(runHasColour(screen, 2, 1, 26, white, blue));
    EXPECT_TRUE(runHasColour(screen, 2, 27, 28, white, red));
    EXPECT_TRUE(runHasColour(screen, 2, 55, 26, white, blue));

    // The staggered panel, with the report program's characters.
    EXPECT_EQ(screen.text(3), " " + std::string(76, '\xDD') + "   ");
    // Row 5 is shifted two columns right of row 4; the colour checks below show the same
    // two-column offset between rows 3 and 19.
    EXPECT_EQ(screen.text(4), " " + std::string(76, '\xB2') + "   ");
    EXPECT_EQ(screen.text(5), "   " + std::string(76, '\xB2') + " ");
    EXPECT_EQ(screen.text(20), " " + std::string(76, '\xDD') + "   ");
    EXPECT_TRUE(runHasColour(screen, 3, 2, 76, lightGrey, brown));
    EXPECT_TRUE(runHasColour(screen, 19, 4, 76, lightGrey, brown));
    EXPECT_TRUE(runHasColour(screen, 19, 1, 3, white, blue));
    EXPECT_TRUE(runHasColour(screen, 20, 78, 3, white, blue));

    // Row 7: a 2-column margin, a 30-column label at column 3, 3 fill characters at column 33,
    // then the choices. Their key letters sit at columns 37, 47 and 58.
    EXPECT_EQ(screen.text(7), "  Identificativo del Versamento:\xB2\xB2\xB2<Ordinario-Radio Club-Nuovo Iscritto>:" +
                                  std::string(6, '\xB2') + " ")
        << shown;
    EXPECT_TRUE(runHasColour(screen, 7, 1, 2, white, blue));
    EXPECT_TRUE(runHasColour(screen, 7, 3, 30, white, red));
    EXPECT_TRUE(runHasColour(screen, 7, 33, 3, lightGrey, brown));
    EXPECT_TRUE(runHasColour(screen, 7, 36, 1, white, red));
    EXPECT_TRUE(runHasColour(screen, 7, 38, 9, white, red));
    EXPECT_TRUE(runHasColour(screen, 7, 48, 10, white, red));
    EXPECT_TRUE(runHasColour(screen, 7, 59, 15, white, red));
    // Each key letter is a single green-on-black cell between the red runs that check the rest of
    // the text.
    for (const int keyColumn : {37, 47, 58}) EXPECT_TRUE(runHasColour(screen, 7, keyColumn, 1, green, black)) << keyColumn;
    EXPECT_TRUE(runHasColour(screen, 7, 74, 6, lightGrey, brown));
    EXPECT_TRUE(runHasColour(screen, 7, 80, 1, white, blue));

    EXPECT_EQ(screen.text(21), std::string(80, '\xCD'));
    EXPECT_TRUE(runHasColour(screen, 21, 1, 80, white, blue));
    // Rows 22 to 25 under the double line are blank, white on blue.
    for (int row = 22; row <= 25; ++row) {
        EXPECT_EQ(screen.text(row), std::string(80, ' ')) << row;
        EXPECT_TRUE(runHasColour(screen, row, 1, 80, white, blue)) << row;
    }
}

TEST_F(ReportStartupTest, ReadsTheFixedTablesPointerAndSection) {
    ReportFixture fixture;
    fixture.pointerRecord = "95  .osv";
    fixture.archiveDir = "95  .osv";
    fixture.section = SectionFields{"PESCARA", "PE01", "Pescara", "IL PRESIDENTE", "PE 01", "MARIO  ROSSI"};
    fixture.write(home);
    startUp();

    const auto& def = program.data().tables.fieldDef;
    // Field definitions are indexed from 1. Each row lists row, label column, length, character
    // class and completion rule for fields 1 and 2.
    const std::int16_t expected[2][5] = {{7, 32, 2, 4, 3}, {7, 73, 1, 5, 3}};
    for (std::size_t f = 1; f <= 2; ++f) {
        EXPECT_EQ(def[f].row, expected[f - 1][0]);
        EXPECT_EQ(def[f].labelColumn, expected[f - 1][1]);
        EXPECT_EQ(def[f].length, expected[f - 1][2]);
        EXPECT_EQ(def[f].charClass, expected[f - 1][3]);
        EXPECT_EQ(def[f].completionRule, expected[f - 1][4]);
    }
    // Index 0 is unused, so month n is at index n; February has 28 days.
    EXPECT_EQ(program.data().tables.monthDays,
              (std::array<std::int16_t, 13>{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));

    EXPECT_EQ(program.data().archiveDirName, "95  .osv");
    // The first field value starts as the archive name from the pointer record; the other two
    // start empty.
    EXPECT_EQ(program.data().tables.fieldValue, (std::vector<std::string>{"95  .osv", "", ""}));
    EXPECT_EQ(home.screen.text(2, 27, 28), "< ARCHIVIO DI LAVORO: 95   >");

    EXPECT_EQ(program.data().sectionName, "PESCARA");
    EXPECT_EQ(program.data().sectionCode, "PE01");
    EXPECT_EQ(program.data().sectionPlace, "Pescara");
    EXPECT_EQ(program.data().signatureTitle, "IL PRESIDENTE");
    EXPECT_EQ(program.data().signatureCode, "PE 01");
    EXPECT_EQ(program.data().signatureName, "MARIO  ROSSI");

    // The header is 191 characters; only its first 16 and its last 12 are checked.
    ASSERT_EQ(program.data().reportHeader.size(), 191u);
    EXPECT_EQ(program.data().reportHeader.substr(0, 16), " N.P. Matri.la C");
    EXPECT_EQ(program.data().reportHeader.substr(179), "Sezione VE T");
}

TEST_F(ReportStartupTest, MissingFilesAreCreatedEmpty) {
    ReportFixture fixture;
    // With no section file written, the program creates an empty sezione.dat and reads NUL-filled
    // fields of 18 and 24 characters.
    fixture.section.reset();
    fixture.write(home);
    std::filesystem::remove(home.home() / "2024.osv" / "versamen.arc");
    std::filesystem::remove(home.home() / "2024.osv" / "verscodi.ind");
    startUp();

    EXPECT_EQ(home.readFile("sezione.dat"), "");
    EXPECT_TRUE(home.exists("sezione.dat"));
    EXPECT_EQ(program.data().sectionName, std::string(18, '\0'));
    EXPECT_EQ(program.data().signatureName, std::string(24, '\0'));
    EXPECT_TRUE(home.exists("2024.osv/versamen.arc"));
    EXPECT_TRUE(home.exists("2024.osv/verscodi.ind"));
    EXPECT_FALSE(home.exists("versamen.arc"));
    EXPECT_TRUE(home.exists("video2.pro"));
    // After opening the files, the current directory is back at the normalised home.
    EXPECT_EQ(home.directory.path(), std::filesystem::path(home.home()).lexically_normal());

    // With no payments, the report still has 5 lines.
    program.buildReport();
    EXPECT_EQ(program.data().reportLineCount, 5);
}

TEST_F(ReportStartupTest, UpperCaseArchiveAndFilesAreFound) {
    if (testing::onWindows) GTEST_SKIP() << "on Windows a lower-case name finds the upper-case file by itself";
    ReportFixture fixture;
    fixture.archiveDir = "2024.OSV";
    fixture.paymentsFileName = "VERSAMEN.ARC";
    fixture.indexFileName = "VERSCODI.IND";
    // The files exist only in upper case. The program must read both payments and must not create
    // lower-case copies or a lower-case archive folder.
    fixture.payments = {testing::samplePayment(1), testing::samplePayment(2)};
    fixture.write(home);
    startUp();

    EXPECT_EQ(program.paymentCount(), 2);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.home() / "2024.OSV"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"VERSAMEN.ARC", "VERSCODI.IND"}));
    EXPECT_FALSE(home.exists("2024.osv"));
}

// The pointer record is outside input: it may only name a directory directly inside the
// suite home, or the program would create its files wherever the record points.
TEST_F(ReportStartupTest, PointerEscapingTheSuiteHomeIsRefused) {
    // Names that leave the home or cannot name a single folder in it: a parent step, an absolute
    // path, either kind of separator, embedded or all-NUL bytes, dot names, and the empty name.
    const std::string refused[] = {"../x.osv", "/tmp",    "a/b",    "a\\b", std::string(8, '\0'),
                                   std::string("2024\0osv", 8), "..", ".",    "..\\2024", ""};
    for (const auto& name : refused) {
        TestPlatform caseHome;
        // Folders a/b and "a\b" exist, so a name with either separator would lead to a real place
        // if it were accepted.
        std::filesystem::create_directories(caseHome.home() / "a" / "b");
        std::filesystem::create_directories(caseHome.home() / "a\\b");
        ReportProgram caseProgram(caseHome.platform());
        caseProgram.readStartupData();
        // The archive name is replaced after readStartupData, so the refused name is the one
        // openPaymentFiles sees.
        caseProgram.setArchiveDirName(name);
        try {
            caseProgram.openPaymentFiles();
            ADD_FAILURE() << "accepted \"" << name << '"';
        } catch (const OsError& error) {
            EXPECT_EQ(error.number(), errorNumber::pathNotFound) << name;
        }
        // A refused name leaves the current directory at the home and creates no payments file
        // anywhere checked.
        EXPECT_EQ(caseHome.directory.path(), std::filesystem::path(caseHome.home()).lexically_normal()) << name;
        EXPECT_FALSE(caseHome.exists("versamen.arc")) << name;
        EXPECT_FALSE(caseHome.exists("a/b/versamen.arc")) << name;
        EXPECT_FALSE(caseHome.exists("a\\b/versamen.arc")) << name;
        EXPECT_FALSE(std::filesystem::exists(caseHome.home().parent_path() / "versamen.arc")) << name;
    }
}

TEST_F(ReportStartupTest, MissingPointerFileStopsTheProgram) {
    std::string shownAtKey;
    // The callback runs before the scripted "x" is read, so it captures the fatal screen while
    // that screen is still up.
    home.keyboard.then([&] { shownAtKey = home.screen.text(1) + home.screen.text(2) + home.screen.text(3); }).type("x");
    const int status = program.run();

    EXPECT_NE(status, 0);
    // Longer than a row: it runs on into row 2, and the prompt takes the row after it.
    const std::string line = "Percorso di ricerca non trovato nel modulo PRNQUOTE all'indirizzo openPaymentFiles";
    const std::string prompt = "Premere un tasto per tornare al sistema";
    // The 83-character line is padded to 160 columns across rows 1 and 2; the prompt then fills
    // row 3, padded to 80.
    const std::string expected = line + std::string(160 - line.size(), ' ') + prompt + std::string(80 - prompt.size(), ' ');
    EXPECT_EQ(shownAtKey, expected) << dumpScreen(home.screen, 1, 4);
    EXPECT_TRUE(runHasColour(home.screen, 1, 1, 80, lightGrey, black));
    EXPECT_TRUE(runHasColour(home.screen, 21, 1, 80, lightGrey, black));
    EXPECT_EQ(home.keyboard.keysLeft(), 0u);
    EXPECT_EQ(program.farewell(), line);

    // The title screen came first: the pointer record it shows was read.
    EXPECT_EQ(program.data().archiveDirName, std::string(8, '\0'));
    EXPECT_TRUE(home.exists("selarchi.dat"));
    EXPECT_EQ(home.readFile("selarchi.dat"), "");
    EXPECT_TRUE(home.exists("sezione.dat"));
    EXPECT_FALSE(home.exists("video2.pro"));
    EXPECT_TRUE(home.launcher.started.empty());
}

TEST_F(ReportStartupTest, MissingWorkArchiveStopsTheProgram) {
    ReportFixture fixture;
    // With no archive folder, the run stops in openPaymentFiles and does not create the folder.
    fixture.archiveDir.reset();
    fixture.write(home);
    home.keyboard.type("\r");
    EXPECT_NE(program.run(), 0);
    EXPECT_EQ(program.farewell(), "Percorso di ricerca non trovato nel modulo PRNQUOTE all'indirizzo openPaymentFiles");
    EXPECT_FALSE(home.exists("2024.osv"));
}

TEST_F(ReportStartupTest, StartUpEndsInTheCriteriaLoop) {
    ReportFixture().write(home);
    std::string titleRow;
    // The callback, with no key typed after it, runs at the first key wait and records the title
    // row.
    home.keyboard.then([&] { titleRow = home.screen.text(1); });
    // The key script runs out in the criteria loop; that is no failure of the program.
    EXPECT_THROW(program.run(), testing::ScriptExhausted);
    EXPECT_NE(titleRow.find("STAMPE  DEI  VERSAMENTI"), std::string::npos);
    EXPECT_TRUE(home.exists("video2.pro"));
    EXPECT_TRUE(program.farewell().empty());
}

TEST_F(ReportStartupTest, FailureInTheReportBuildNamesTheBuilder) {
    ReportFixture fixture;
    fixture.payments = {testing::samplePayment(1), testing::samplePayment(2)};
    fixture.index = std::vector<std::int16_t>{1, 0};
    fixture.write(home);
    std::string fatalRow;
    // Two Enters accept both criteria and start the build; the callback then captures the fatal
    // row, and the space dismisses it.
    home.keyboard.type("\r\r").then([&] { fatalRow = home.screen.text(1); }).type(" ");
    EXPECT_NE(program.run(), 0);
    const std::string line = "Numero del record errato nel modulo PRNQUOTE all'indirizzo buildReport";
    EXPECT_EQ(fatalRow.substr(0, line.size()), line);
    EXPECT_EQ(program.farewell(), line);
    EXPECT_EQ(testing::reportFileLines(home).size(), 1u);
}

}  // namespace
}  // namespace osv
