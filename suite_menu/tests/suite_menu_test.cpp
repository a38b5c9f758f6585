/*
 * Drives the suite's main menu through a scripted test platform, then checks what it draws, which
 * programs it starts and where, and how it refuses input. Each test queues keys on the platform's
 * keyboard, some with checks attached after them, then runs a SuiteMenu until it ends. The checks
 * read the screen by row and by 1-based column. The pointer file selarchi.dat, written beforehand
 * or left out, decides the archive name shown and whether choice 1 is allowed.
 */
#include <gtest/gtest.h>

#include "suite_menu/suite_menu.h"
#include "platform/testing/test_platform.h"

namespace osv {
namespace {

using testing::dumpScreen;
using testing::runHasColour;
using testing::TestPlatform;

constexpr int blinkingWhite = 31, white = 15, red = 4, blue = 1, lightGrey = 7, brown = 6;

// The system's printers are the settings screen's business: the menu itself never lists them.
class NoPrinters : public SystemPrinterList {
public:
    // An empty listing, so nothing the menu draws can come from printer names.
    PrinterListing list() const override { return {}; }
};

class SuiteMenuTest : public ::testing::Test {
protected:
    // Builds a fresh menu on the fixture's platform each time and returns only once run() has
    // ended.
    void runMenu() { SuiteMenu(test.platform(), printers).run(); }
    std::string row(int r) const { return test.screen.text(r); }

    TestPlatform test;
    NoPrinters printers;
};

TEST_F(SuiteMenuTest, DrawsTheMenuScreenWithTheSelectedArchive) {
    test.writeFile("selarchi.dat", "2025.osv");
    test.keyboard.then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        const std::string title = "G E S T I O N E   O. S. V.   -   MENU PRINCIPALE";
        // The title is 48 characters, centred in 80 columns as 16 + 48 + 16. Columns 17 to 64 are
        // white on red, and the 16 leading blanks are white on blue.
        EXPECT_EQ(row(1), std::string(16, ' ') + title + std::string(16, ' '));
        EXPECT_TRUE(runHasColour(test.screen, 1, 17, 48, white, red));
        EXPECT_TRUE(runHasColour(test.screen, 1, 1, 16, white, blue));

        const std::string label = "< ARCHIVIO DI LAVORO: 2025 >";
        // The label is 28 characters, so 26 + 28 + 26 fills the row. The pointer's extension is
        // not shown.
        EXPECT_EQ(row(2), std::string(26, '\xCD') + label + std::string(26, '\xCD'));
        EXPECT_TRUE(runHasColour(test.screen, 2, 27, 28, white, red));
        // Columns 55 to 80 are the 26 trailing filler bytes, in blue, against the red label at
        // columns 27 to 54.
        EXPECT_TRUE(runHasColour(test.screen, 2, 55, 26, white, blue));
        EXPECT_EQ(row(21), std::string(80, '\xCD'));

        EXPECT_NE(row(8).find(" 1 - Stampa dei versamenti delle quote sociali"), std::string::npos);
        EXPECT_NE(row(10).find(" 2 - Scelta dell'archivio di lavoro"), std::string::npos);
        EXPECT_NE(row(12).find(" 3 - Dove va la lettera (scelta stampante)"), std::string::npos);
        EXPECT_NE(row(14).find(" 0 - Uscita"), std::string::npos);

        // The selector's panel: light shade on top, medium body, dark bottom, grey on brown.
        EXPECT_EQ(test.screen.charAt(3, 2), 0xB0);
        EXPECT_EQ(test.screen.charAt(4, 70), 0xB1);
        EXPECT_EQ(test.screen.charAt(20, 77), 0xB2);
        EXPECT_TRUE(runHasColour(test.screen, 20, 2, 76, lightGrey, brown));

        // The key help takes columns 1 to 62 in red, and the remaining 18 columns stay blue.
        EXPECT_EQ(row(22).substr(0, 62), "ESC/0=USCITA  -  1/2=AVVIA IL PROGRAMMA SCELTO  -  3=STAMPANTE");
        EXPECT_TRUE(runHasColour(test.screen, 22, 1, 62, white, red));
        EXPECT_TRUE(runHasColour(test.screen, 22, 63, 18, white, blue));
    });
    test.keyboard.key("\x1b");
    runMenu();
    EXPECT_TRUE(test.launcher.started.empty());
}

TEST_F(SuiteMenuTest, ShowsTheFirstFourCharactersOfRecordOneOrNessuno) {
    struct Case {
        const char* name;
        std::optional<std::string> pointerFile;
        std::string shown;
    };
    // Record 1 decides the label. Zero bytes or blanks count as no archive, and any other first
    // four characters are shown as they stand, trailing blanks included, even from a four-byte
    // record.
    const Case cases[] = {
        {"no pointer file", std::nullopt, "nessuno"},
        {"empty pointer file", std::string(), "nessuno"},
        {"record of zero bytes, as the report program leaves it", std::string(8, '\0'), "nessuno"},
        {"record of blanks", std::string(8, ' '), "nessuno"},
        {"year picked from a short directory name", std::string("95  .osv"), "95  "},
        {"bytes after record 1 are not read", std::string("2026.osvJUNK"), "2026"},
        {"short record", std::string("2024"), "2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform per case, so no file or queued key of one case reaches the next.
        TestPlatform fresh;
        if (c.pointerFile) fresh.writeFile("selarchi.dat", *c.pointerFile);
        fresh.keyboard.then([&] {
            const std::string label = "< ARCHIVIO DI LAVORO: " + c.shown + " >";
            EXPECT_NE(fresh.screen.text(2).find(label), std::string::npos) << dumpScreen(fresh.screen, 2, 2);
        });
        fresh.keyboard.type("0");
        NoPrinters none;
        SuiteMenu menu(fresh.platform(), none);
        menu.run();
        // archiveName() is empty exactly when the label says nessuno.
        EXPECT_EQ(menu.archiveName(), c.shown == "nessuno" ? "" : c.shown);
        // Reading the pointer never creates it.
        EXPECT_EQ(fresh.exists("selarchi.dat"), c.pointerFile.has_value());
    }
}

TEST_F(SuiteMenuTest, ChoicesStartTheProgramsInTheSuiteHome) {
    // An upper-case pointer name still counts as an archive: choice 1 starts the report instead of
    // being refused.
    test.writeFile("SELARCHI.DAT", "2025.osv");  // as copied from DOS
    test.keyboard.type("1");
    runMenu();
    EXPECT_EQ(test.launcher.started, std::vector<std::string>{"prnquote"});
    EXPECT_EQ(test.launcher.startedIn, test.home());

    TestPlatform other;
    other.keyboard.type("2");
    SuiteMenu(other.platform(), printers).run();
    EXPECT_EQ(other.launcher.started, std::vector<std::string>{"selarchi"});
    EXPECT_EQ(other.launcher.startedIn, other.home());
}

TEST_F(SuiteMenuTest, ReportWithoutAnArchiveIsRefusedAndTheMenuStays) {
    test.keyboard.type("1").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        const std::string message = " Nessun archivio di lavoro selezionato ";
        // The message is 39 characters, so (80 - 39) / 2 = 20 with integer division, plus 1 for
        // 1-based columns, gives column 21.
        const int column = static_cast<int>((80 - message.size()) / 2) + 1;
        EXPECT_EQ(test.screen.text(18, column, static_cast<int>(message.size())), message);
        EXPECT_TRUE(runHasColour(test.screen, 18, column, static_cast<int>(message.size()), blinkingWhite, red));
        EXPECT_EQ(test.speaker.bellCount(), 1);
    });
    // The message goes with the next key.
    test.keyboard.type("x").then([&] {
        EXPECT_EQ(row(18).find("Nessun"), std::string::npos) << dumpScreen(test.screen, 18, 18);
        EXPECT_EQ(test.speaker.bellCount(), 2);  // an unknown key is refused too
    });
    test.keyboard.type("0");
    runMenu();
    EXPECT_TRUE(test.launcher.started.empty());
    // Refusing the report must not create the pointer file.
    EXPECT_FALSE(test.exists("selarchi.dat"));
}

TEST_F(SuiteMenuTest, MissingProgramFileShowsAMessageAndTheMenuStays) {
    test.writeFile("selarchi.dat", "2025.osv");
    test.launcher.programMissing = true;
    test.keyboard.type("1").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        const auto at = row(18).find(" Programma PRNQUOTE non trovato ");
        ASSERT_NE(at, std::string::npos);
        // find gives a 0-based index, hence the +1. The 32 is the message's length including its
        // blanks.
        EXPECT_TRUE(runHasColour(test.screen, 18, static_cast<int>(at) + 1, 32, blinkingWhite, red));
        EXPECT_EQ(test.speaker.bellCount(), 1);
    });
    test.keyboard.type("2").then([&] {
        EXPECT_NE(row(18).find(" Programma SELARCHI non trovato "), std::string::npos) << dumpScreen(test.screen);
        // Clearing the flag inside this check lets the final '2' succeed, which shows the menu
        // kept running after both failures.
        test.launcher.programMissing = false;
    });
    test.keyboard.type("2");
    runMenu();
    // Only the successful start is recorded; the two failed attempts leave no entry.
    EXPECT_EQ(test.launcher.started, std::vector<std::string>{"selarchi"});
}

TEST_F(SuiteMenuTest, ExtendedKeysAreRefusedAndZeroLeaves) {
    // Each extended key rings once, giving two bells, and '0' ends the menu.
    test.keyboard.press(key::f1).press(key::down).type("0");
    runMenu();
    EXPECT_EQ(test.speaker.bellCount(), 2);
    EXPECT_TRUE(test.launcher.started.empty());
    // No key is left over, so the menu stopped on '0' and not before it.
    EXPECT_EQ(test.keyboard.keysLeft(), 0u);
}

}  // namespace
}  // namespace osv
