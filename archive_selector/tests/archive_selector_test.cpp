/*
 * Tests ArchiveSelector end to end on a testing::TestPlatform: each test scripts keys, queues
 * checks with then() that run at that point in the script, runs the program, and then inspects
 * screen cells, sounds, files in the home directory and started programs. The case-table tests
 * build a new TestPlatform for each case, so no files or keys carry over from one case to the
 * next. ArchiveListingTest calls readArchiveListing and sortArchiveList directly on listing files
 * written by hand. Tests that need symbolic links, unusual file names, permissions or read-only
 * files skip themselves where the system cannot provide them.
 */
#include "archive_selector/archive_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/test_platform.h"
#include "testing/read_only_files.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

using testing::cp437;
using testing::dumpScreen;
using testing::runHasColour;

// The same bytes as selectorText::listingFileName, used here to plant files under that name and to
// check that none is left behind.
const std::string listingFileName = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF";

// Every cell of the visible page, to tell that a screen came back exactly as it was.
std::vector<Cell> snapshot(const Screen& screen) {
    // Row by row, then column by column over the whole page, so two snapshots can be compared cell
    // for cell.
    std::vector<Cell> cells;
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) cells.push_back(screen.cell(row, column));
    return cells;
}

// Compares character and attribute only; the four-iterator std::equal also returns false when the
// lengths differ.
bool sameCells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Cell& x, const Cell& y) { return x.ch == y.ch && x.attr == y.attr; });
}

// Turns a UTF-8 glyph into its code page 437 bytes and repeats it n times, matching how the screen
// stores text.
std::string repeated(const std::string& utf8, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += cp437(utf8);
    return out;
}

class ArchiveSelectorTest : public ::testing::Test {
protected:
    ArchiveSelectorTest() { test.clock.date = {15, 6, 2026}; }

    // A new selector for each call; farewell is kept for checks after the run, and keys still left
    // mean the program ended before the script did.
    int runSelector() {
        ArchiveSelector selector(test.platform());
        const int status = selector.run();
        farewell = selector.farewell();
        EXPECT_EQ(test.keyboard.keysLeft(), 0u) << "the program ended before its script";
        return status;
    }

    Screen& screen() { return test.screen; }
    // The name field: label column 22 plus one, four characters wide.
    std::string nameField() { return screen().text(5, 23, 4); }
    // The prompt's 14 characters, printed at row 21, column 33.
    bool confirmationShown() { return screen().text(21, 33, 14) == "<Confermi S/N>"; }
    // Sounds after the confirmation chime (1000, 2000, 1000 Hz).
    int bellsAfterChime() const {
        const auto& s = test.speaker.sounds;
        // Finds the 1000, 2000, 1000 Hz run and counts the bells after it; returns -1 when the
        // chime was never played.
        for (std::size_t i = 0; i + 2 < s.size(); ++i)
            if (s[i].hertz == 1000 && s[i + 1].hertz == 2000 && s[i + 2].hertz == 1000) {
                return static_cast<int>(std::count_if(s.begin() + static_cast<long>(i) + 3, s.end(),
                                                      [](const auto& sound) { return sound.isBell(); }));
            }
        return -1;
    }

    // Provides the screen, keyboard, speaker, clock, launcher and home directory that the program
    // is given through platform().
    testing::TestPlatform test;
    std::string farewell;
};

TEST_F(ArchiveSelectorTest, TitleScreen) {
    // Runs before the first key is read, so this is the screen as startUp left it, with the
    // proposed year already in the field.
    test.keyboard.then([&] {
        const Screen& s = screen();
        const std::string panelBody = " " + repeated("▒", 76) + "   ";
        EXPECT_EQ(s.text(1), std::string(7, ' ') + "G E S T I O N E   O. S. V.   -  INDIVIDUAZIONE ARCHIVIO DI LAVORO" +
                                 std::string(8, ' '));
        EXPECT_EQ(s.text(2), repeated("═", 80));
        EXPECT_EQ(s.text(3), " " + repeated("░", 76) + "   ");
        EXPECT_EQ(s.text(4), panelBody);
        EXPECT_EQ(s.text(5), "  ANNO DI RIFERIMENTO:2026" + repeated("▒", 53) + " ");
        EXPECT_EQ(s.text(6), panelBody);
        EXPECT_EQ(s.text(7), "   " + repeated("▒", 76) + " ");
        EXPECT_EQ(s.text(18), panelBody);
        EXPECT_EQ(s.text(19), "   " + cp437("▒") + "Ver. 1.4" + repeated("▒", 67) + " ");
        EXPECT_EQ(s.text(20), " " + repeated("▓", 76) + "   ");
        EXPECT_EQ(s.text(21), repeated("═", 80));
        EXPECT_EQ(s.text(22), "ESC=DOS  -  RETURN/TAB=ACQUISISCE IL NOME  -  F1=VISUALIZZA GLI ARCHIVI PRESENTI");
        for (int row = 23; row <= 25; ++row) EXPECT_EQ(s.text(row), std::string(80, ' '));

        // runHasColour takes row, first column, length and then the two colour numbers the run
        // must carry.
        EXPECT_TRUE(runHasColour(s, 1, 1, 7, 15, 1));
        EXPECT_TRUE(runHasColour(s, 1, 8, 65, 15, 4));
        EXPECT_TRUE(runHasColour(s, 1, 73, 8, 15, 1));
        EXPECT_TRUE(runHasColour(s, 2, 1, 80, 15, 1));
        EXPECT_TRUE(runHasColour(s, 3, 2, 76, 7, 6));
        EXPECT_TRUE(runHasColour(s, 3, 78, 3, 15, 1));
        EXPECT_TRUE(runHasColour(s, 5, 3, 20, 15, 4));
        EXPECT_TRUE(runHasColour(s, 5, 23, 4, 0, 7)) << "the field being edited";
        EXPECT_TRUE(runHasColour(s, 5, 27, 53, 7, 6));
        EXPECT_TRUE(runHasColour(s, 19, 5, 8, 15, 4));
        EXPECT_TRUE(runHasColour(s, 19, 13, 67, 7, 6));
        EXPECT_TRUE(runHasColour(s, 20, 2, 76, 7, 6));
        EXPECT_TRUE(runHasColour(s, 21, 1, 80, 15, 1));
        EXPECT_TRUE(runHasColour(s, 22, 1, 80, 15, 4));
        EXPECT_TRUE(runHasColour(s, 23, 1, 80, 15, 1));
    });
    // A lone Esc ends the program with 0 and starts nothing; the title screen stays as it was.
    test.keyboard.type("\x1b");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_TRUE(test.launcher.started.empty());
    EXPECT_EQ(screen().text(1, 8, 9), "G E S T I") << "Esc leaves the screen as it is";
}

TEST_F(ArchiveSelectorTest, DefaultArchiveNameIsNextYearInNovemberAndDecember) {
    struct Case {
        Date date;
        const char* expected;
    };
    // The first two cases stay on the current year, the next two move to the coming one, and the
    // last checks that the year carries to 2000. "\rS" accepts the proposed name and confirms it.
    for (const Case& c : {Case{{1, 1, 2026}, "2026"}, Case{{31, 10, 2026}, "2026"}, Case{{1, 11, 2026}, "2027"},
                          Case{{31, 12, 2026}, "2027"}, Case{{5, 12, 1999}, "2000"}}) {
        testing::TestPlatform other;
        other.clock.date = c.date;
        other.keyboard.then([&] { EXPECT_EQ(other.screen.text(5, 23, 4), c.expected); }).type("\rS");
        ArchiveSelector selector(other.platform());
        EXPECT_EQ(selector.run(), 0);
        EXPECT_EQ(other.readFile("selarchi.dat"), std::string(c.expected) + ".osv") << c.expected;
        EXPECT_TRUE(fs::is_directory(other.home() / (std::string(c.expected) + ".osv"))) << c.expected;
    }
}

TEST_F(ArchiveSelectorTest, FourDigitsCompleteTheFieldAndConfirmationCreatesTheArchive) {
    // Four digits complete the field with no Enter, so the prompt appears at once: blinking, with
    // the cursor hidden and the chime as the last three sounds, and no directory is made before
    // the answer.
    test.keyboard.type("2030").then([&] {
        EXPECT_TRUE(confirmationShown()) << dumpScreen(screen(), 20, 22);
        EXPECT_TRUE(runHasColour(screen(), 21, 33, 14, 31, 4));
        EXPECT_FALSE(screen().cursorVisible());
        const auto& sounds = test.speaker.sounds;
        ASSERT_GE(sounds.size(), 3u);
        using Sound = testing::RecordingSpeaker::Sound;
        EXPECT_EQ(std::vector<Sound>(sounds.end() - 3, sounds.end()),
                  (std::vector<Sound>{{1000, 2}, {2000, 2}, {1000, 2}}));
        EXPECT_FALSE(test.exists("2030.osv")) << "nothing is created before the answer";
    });
    // After S the pointer is written and nameLoop returns, so no further key may be read.
    test.keyboard.type("S").then([] { FAIL() << "no key is read after the answer"; });
    EXPECT_EQ(runSelector(), 0);

    // restoreDoubleRule has put the rule back over the prompt, in the rule's own colours.
    EXPECT_EQ(screen().text(21), repeated("═", 80));
    EXPECT_TRUE(runHasColour(screen(), 21, 33, 14, 15, 1));
    EXPECT_TRUE(fs::is_directory(test.home() / "2030.osv"));
    // The pointer file holds the archive's directory name, and the menu is started in the home
    // directory.
    EXPECT_EQ(test.readFile("selarchi.dat"), "2030.osv");
    EXPECT_EQ(test.launcher.started, std::vector<std::string>{"menuosv"});
    EXPECT_EQ(test.launcher.startedIn, test.home());
    EXPECT_EQ(test.speaker.bellCount(), 0);
}

TEST_F(ArchiveSelectorTest, EnterWithFewerDigitsIsRefusedAndNGoesBackToEditing) {
    // Enter on two digits is refused with one bell and no prompt; typing 29 then completes the
    // field as 2029.
    test.keyboard.type("20\r").then([&] {
        EXPECT_EQ(test.speaker.bellCount(), 1);
        EXPECT_FALSE(confirmationShown());
    });
    test.keyboard.type("29").then([&] { EXPECT_TRUE(confirmationShown()); });
    // N ends the confirmation: the prompt is cleared, and the field keeps 2029 and is edited again
    // until Esc.
    test.keyboard.type("n").then([&] {
        EXPECT_EQ(screen().text(21), repeated("═", 80)) << dumpScreen(screen(), 20, 22);
        EXPECT_EQ(nameField(), "2029") << "the name keeps its value";
        EXPECT_TRUE(runHasColour(screen(), 5, 23, 4, 0, 7)) << "the field is edited again";
    });
    test.keyboard.type("\x1b");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_FALSE(test.exists("2029.osv"));
    EXPECT_FALSE(test.exists("selarchi.dat"));
    EXPECT_TRUE(test.launcher.started.empty());
}

TEST_F(ArchiveSelectorTest, ConfirmationAnswersCharactersOneByOne) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int bells;
        bool confirmed;
    };
    // Each key is read as a character: F1 delivers 12, refused with a bell; Del delivers NUL,
    // refused, and then its second character, taken as S; any unaccepted character costs one bell.
    const Case cases[] = {
        {"lower-case s", {"s"}, 0, true},
        {"upper-case S", {"S"}, 0, true},
        {"F1 gives 12, refused", {key::extended(key::f1), "S"}, 1, true},
        {"Del is NUL then S", {key::extended(key::del)}, 1, true},
        {"other characters, then n", {"x", "7", "\r", "n"}, 3, false},
    };
    for (const auto& c : cases) {
        testing::TestPlatform other;
        other.clock.date = {15, 6, 2026};
        other.keyboard.type("\r");
        for (const auto& k : c.keys) other.keyboard.key(k);
        // An unconfirmed case is back in the editor, so it needs Esc to end.
        if (!c.confirmed) other.keyboard.type("\x1b");
        ArchiveSelector selector(other.platform());
        EXPECT_EQ(selector.run(), 0) << c.name;
        EXPECT_EQ(other.keyboard.keysLeft(), 0u) << c.name;
        EXPECT_EQ(other.speaker.bellCount(), c.bells) << c.name;
        EXPECT_EQ(other.exists("selarchi.dat"), c.confirmed) << c.name;
        EXPECT_EQ(other.launcher.started.size(), c.confirmed ? 1u : 0u) << c.name;
    }
}

TEST_F(ArchiveSelectorTest, ListKeyWithNoArchivesSaysSoAndRestoresTheScreen) {
    // A plain file named like an archive has no <DIR> in its listing line, so the list stays
    // empty.
    test.writeFile("2024.osv", "a file, not an archive");
    std::vector<Cell> before;
    test.keyboard.then([&] { before = snapshot(screen()); });
    // With no archives, a blinking message and a key prompt appear, with one bell from waitForKey.
    test.keyboard.press(key::f1).then([&] {
        EXPECT_EQ(screen().text(5, 35, 27), "Non ci sono archivi aperti!") << dumpScreen(screen(), 4, 7);
        EXPECT_EQ(screen().text(6, 35, 29), "premi un tasto per proseguire");
        EXPECT_TRUE(runHasColour(screen(), 5, 35, 27, 31, 4));
        EXPECT_TRUE(runHasColour(screen(), 6, 35, 29, 31, 4));
        EXPECT_FALSE(screen().cursorVisible());
        EXPECT_EQ(test.speaker.bellCount(), 1);
    });
    // After any key, copyPage(1, 0) brings the saved page back exactly, and the name is unchanged.
    test.keyboard.type("x").then([&] {
        EXPECT_TRUE(sameCells(snapshot(screen()), before)) << dumpScreen(screen());
        EXPECT_EQ(nameField(), "2026");
    });
    test.keyboard.type("\x1b");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_FALSE(test.exists(listingFileName)) << "the listing file is deleted at start-up";
}

TEST_F(ArchiveSelectorTest, ListShowsDirectoriesOnlySortedAndAChoiceGoesToConfirmation) {
    if (testing::onWindows) GTEST_SKIP() << "Windows names cannot hold '<', and its C++ library cannot set a directory's time";
    // Only directories that match *.osv, whatever the case, are expected: 2040.txt, the file
    // 2000.osv and a file with <DIR> in its name are not.
    for (const char* name : {"2025.osv", "1998.OSV", "2030.osv", "2001.osv", "1999.osv", "abcd.osv", "0100.osv"})
        fs::create_directory(test.home() / name);
    fs::create_directory(test.home() / "2040.txt");
    test.writeFile("2000.osv", "not a directory");
    test.writeFile("2002<DIR>.osv", "a file whose name only looks like a directory line");
    test.writeFile("2001.osv/versamen.arc", "payments");
    // Each list line shows the listing's line as far as it fits: name, the <DIR> column and
    // the date, day first. 7 March 2025, 09:45 local time, on every archive.
    std::tm march7{};
    march7.tm_year = 2025 - 1900;
    march7.tm_mon = 2;
    march7.tm_mday = 7;
    march7.tm_hour = 9;
    march7.tm_min = 45;
    march7.tm_isdst = -1;
    const auto modified =
        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&march7)));
    // Every directory gets the same modification time, so every list line ends in the same date
    // column.
    for (const auto& entry : fs::directory_iterator(test.home()))
        if (entry.is_directory()) fs::last_write_time(entry.path(), modified);

    test.keyboard.press(key::f1).then([&] {
        const Screen& s = screen();
        const char* expected[] = {"0100     osv", "1998     OSV", "1999     osv", "2001     osv",
                                  "2025     osv", "2030     osv", "abcd     osv"};
        // Seven items on rows 8 to 14, each 39 characters from column 21, in byte order, so digits
        // come before letters; row 15 is empty.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(s.text(8 + i, 21, 39), std::string(expected[i]) + "     <DIR>       07-03-25  ")
                << dumpScreen(s, 7, 19);
        EXPECT_EQ(s.text(15, 21, 39), std::string(39, ' '));
        EXPECT_TRUE(runHasColour(s, 8, 20, 41, 15, 5)) << "white on magenta";
        EXPECT_EQ(s.text(22, 1, 57), "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA");
    });
    // Four downs move to the fifth item; Enter takes its first four characters, 2001, as the name
    // and goes straight to confirmation.
    test.keyboard.press(key::down).press(key::down).press(key::down).press(key::down).type("\r").then([&] {
        EXPECT_EQ(nameField(), "2001");
        EXPECT_TRUE(runHasColour(screen(), 5, 23, 4, 15, 1));
        EXPECT_TRUE(confirmationShown());
        EXPECT_EQ(screen().text(22, 1, 7), "ESC=DOS") << "the title screen is back";
        // The box area is back to the panel's shading.
        EXPECT_EQ(screen().text(8, 21, 4), cp437("▒▒▒▒"));
    });
    test.keyboard.type("S");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_EQ(test.readFile("selarchi.dat"), "2001.osv");
    // Confirming an existing archive leaves its contents untouched.
    EXPECT_EQ(test.readFile("2001.osv/versamen.arc"), "payments");
    EXPECT_EQ(test.launcher.started, std::vector<std::string>{"menuosv"});
}

// The listing's header names the suite home; whatever its path holds, the list offers exactly
// the archive directories.
TEST_F(ArchiveSelectorTest, ListOffersExactlyTheArchivesWhateverTheHomesPathHolds) {
    if (testing::onWindows) GTEST_SKIP() << "Windows names cannot hold '\"', '<' or '>'";
    // Home names with commas, quotes, <DIR>, and a CR LF followed by text shaped like a listing
    // line.
    const std::vector<std::string> homes = {"a,\"b", "x<DIR>y", "q\"", "c,d,\"e\",f", "line\r\n2024     osv  <DIR>"};
    for (const auto& name : homes) {
        testing::TestPlatform other;
        const fs::path home = other.home() / name;
        fs::create_directory(home);
        fs::create_directory(home / "2025.osv");
        fs::create_directory(home / "1999.osv");
        // Runs the program in the odd home instead of the platform's default directory.
        other.directory = Directory(home);
        other.clock.date = {15, 6, 2026};
        other.keyboard.press(key::f1).then([&] {
            const Screen& s = other.screen;
            EXPECT_EQ(s.text(8, 21, 12), "1999     osv") << name << dumpScreen(s, 7, 19);
            EXPECT_EQ(s.text(9, 21, 12), "2025     osv") << name << dumpScreen(s, 7, 19);
            EXPECT_EQ(s.text(10, 21, 39), std::string(39, ' ')) << name << dumpScreen(s, 7, 19);
        });
        // The first Esc closes the list with no choice, the second ends the program.
        other.keyboard.type("\x1b\x1b");
        ArchiveSelector selector(other.platform());
        EXPECT_EQ(selector.run(), 0) << name;
        EXPECT_EQ(other.keyboard.keysLeft(), 0u) << name;
        EXPECT_FALSE(fs::exists(home / listingFileName)) << name;
    }
}

// A listing the interpreter could not make: the home cannot be written, so no listing file.
TEST_F(ArchiveSelectorTest, ListingFileNeverCreatedEndsWithError53BeforeTheTitle) {
    testing::TestPlatform other;
    // A home that does not exist, so the listing file cannot be made.
    other.directory = Directory(other.home() / "gone");
    ArchiveSelector selector(other.platform());
    EXPECT_NE(selector.run(), 0);
    // The error ends the program during listArchives, before the title screen is drawn.
    EXPECT_EQ(other.screen.text(1, 1, 4), " 53 ") << dumpScreen(other.screen, 1, 3);
    // The number as the old program showed it; the file and the cause after it.
    const std::string farewell = selector.farewell();
    EXPECT_EQ(farewell.substr(0, farewell.find('\n')), " 53 ");
    // The farewell adds the listingNotCreated text, in code page 437, after the number.
    EXPECT_NE(farewell.find("\n" + cp437("L'elenco degli archivi non si è potuto creare: ")), std::string::npos) << farewell;
}

// A home whose entries cannot be read (permissions; root reads them all the same).
TEST_F(ArchiveSelectorTest, UnreadableHomeListsNoArchives) {
    fs::create_directory(test.home() / "2025.osv");
    // Write and search only: the listing file can be made, but no entries can be read into it.
    fs::permissions(test.home(), fs::perms::owner_write | fs::perms::owner_exec);
    std::error_code refused;
    const bool readable = fs::directory_iterator(test.home(), refused) != fs::directory_iterator{};
    // Where the directory can still be read, as it can for root, the test cannot proceed and skips
    // after giving its permissions back.
    if (readable) {
        fs::permissions(test.home(), fs::perms::owner_all);
        GTEST_SKIP() << "the file system lets this user read the directory anyway";
    }
    test.keyboard.press(key::f1).then([&] {
        EXPECT_EQ(screen().text(5, 35, 27), "Non ci sono archivi aperti!") << dumpScreen(screen(), 4, 7);
    });
    test.keyboard.type("x\x1b");
    const int status = runSelector();
    // Permissions are given back before the checks, so the home can be cleaned up.
    fs::permissions(test.home(), fs::perms::owner_all);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(test.exists(listingFileName));
}

TEST_F(ArchiveSelectorTest, EscInTheListLeavesTheNameAndRestoresTheScreen) {
    fs::create_directory(test.home() / "2020.osv");
    std::vector<Cell> before;
    test.keyboard.then([&] { before = snapshot(screen()); });
    // Esc in the list leaves chosenText empty, so nameLoop goes back to editing with the page
    // restored and no prompt.
    test.keyboard.press(key::f1).press(key::down).type("\x1b").then([&] {
        EXPECT_TRUE(sameCells(snapshot(screen()), before)) << dumpScreen(screen());
        EXPECT_EQ(nameField(), "2026");
        EXPECT_FALSE(confirmationShown());
    });
    test.keyboard.type("\x1b");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_FALSE(test.exists("selarchi.dat"));
}

TEST_F(ArchiveSelectorTest, ShortDirectoryNameGivesAnArchiveNameEndingInBlanks) {
    // A two-letter name: the list item starts "95" followed by blanks, and its first four
    // characters become the archive name.
    fs::create_directory(test.home() / "95.osv");
    test.keyboard.press(key::f1).press(key::down).type("\r").then([&] {
        EXPECT_EQ(nameField(), "95  ");
    });
    test.keyboard.type("S");
    EXPECT_EQ(runSelector(), 0);
    // The name's two trailing blanks are kept in both the directory and the pointer.
    EXPECT_EQ(test.readFile("selarchi.dat"), "95  .osv");
    EXPECT_TRUE(fs::is_directory(test.home() / "95  .osv"));
}

TEST_F(ArchiveSelectorTest, ExistingArchiveIsReusedAndLongerPointerFileKeepsItsTail) {
    // makeDirectory's error 75 on the existing archive is skipped, so its one file is all it holds
    // afterwards.
    test.writeFile("2026.osv/versamen.arc", "payments");
    test.writeFile("selarchi.dat", "OLD_NAMEtail bytes");
    test.keyboard.type("\rS");
    EXPECT_EQ(runSelector(), 0);
    EXPECT_EQ(test.readFile("2026.osv/versamen.arc"), "payments");
    EXPECT_EQ(std::distance(fs::directory_iterator(test.home() / "2026.osv"), fs::directory_iterator{}), 1);
    // Record 1 overwrites only the start of the longer file; the tail bytes stay.
    EXPECT_EQ(test.readFile("selarchi.dat"), "2026.osvtail bytes");
    EXPECT_EQ(test.launcher.started, std::vector<std::string>{"menuosv"});
}

TEST_F(ArchiveSelectorTest, EscDeletesThePointerFileWhetherOrNotItExists) {
    // Runs once with the upper-case file in place and once with no file; neither spelling may
    // remain afterwards, and nothing is started.
    for (bool present : {true, false}) {
        testing::TestPlatform other;
        if (present) other.writeFile("SELARCHI.DAT", "2024.osv");
        other.keyboard.type("\x1b");
        ArchiveSelector selector(other.platform());
        EXPECT_EQ(selector.run(), 0) << present;
        EXPECT_FALSE(other.exists("SELARCHI.DAT")) << present;
        EXPECT_FALSE(other.exists("selarchi.dat")) << present;
        EXPECT_TRUE(other.launcher.started.empty()) << present;
        EXPECT_EQ(selector.farewell(), "");
    }
}

TEST_F(ArchiveSelectorTest, MissingMenuProgramShowsError53AfterThePointerIsWritten) {
    // startProgram fails after the pointer file has been written and closed.
    test.launcher.programMissing = true;
    test.keyboard.type("\rS");
    EXPECT_NE(runSelector(), 0);
    EXPECT_EQ(test.readFile("selarchi.dat"), "2026.osv");
    // The screen is cleared in the current colours, " 53 " is printed on row 1 and printLine
    // leaves the cursor on row 2.
    EXPECT_EQ(screen().text(1), " 53 " + std::string(76, ' ')) << dumpScreen(screen(), 1, 3);
    for (int row = 2; row <= Screen::rows; ++row) EXPECT_EQ(screen().text(row), std::string(80, ' ')) << row;
    EXPECT_TRUE(runHasColour(screen(), 1, 1, 80, 15, 1)) << "cleared in the current colours";
    EXPECT_EQ(screen().cursorRow(), 2);
    // No detail and no skipped cause, so the farewell is the number alone.
    EXPECT_EQ(farewell, " 53 ");
}

TEST_F(ArchiveSelectorTest, LinksPlantedInTheHomeAreNeitherOfferedNorWrittenThrough) {
    if (testing::onWindows) GTEST_SKIP() << "tests on Windows cannot make symbolic links";
    testing::TemporaryDirectory outside;
    test.writeFile("2024.osv/versamen.arc", "payments");
    fs::create_directory(outside.path() / "folder");
    std::ofstream(outside.path() / "precious", std::ios::binary) << "precious";
    // One link leads to an outside folder, the other to the root, both named as archives; two more
    // file links carry the listing file's name and the pointer file's name.
    fs::create_directory_symlink(outside.path() / "folder", test.home() / "2025.osv");
    fs::create_directory_symlink("/", test.home() / "2026.osv");
    // Named like the listing file and like the pointer file.
    fs::create_symlink(outside.path() / "precious", test.home() / listingFileName);
    fs::create_symlink(outside.path() / "precious", test.home() / "selarchi.dat");

    // Only the real directory 2024.osv is offered.
    test.keyboard.press(key::f1).then([&] {
        EXPECT_EQ(screen().text(8, 21, 12), "2024     osv") << dumpScreen(screen(), 7, 19);
        EXPECT_EQ(screen().text(9, 21, 39), std::string(39, ' ')) << dumpScreen(screen(), 7, 19);
    });
    // 2026 typed: its link is not followed to make or use the archive, nor the pointer's link
    // to write: the write fails in turn (error 5) and ends the program.
    test.keyboard.type("\x1b").type("2026S");
    EXPECT_NE(runSelector(), 0);
    EXPECT_EQ(farewell, " 5 \n" + cp437("selarchi.dat non si può scrivere: collegamento simbolico non seguito"));
    // The outside file and folder are unchanged, nothing is started, and the link named like the
    // listing file is gone.
    std::ifstream in(outside.path() / "precious", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_TRUE(fs::is_empty(outside.path() / "folder"));
    EXPECT_TRUE(test.launcher.started.empty());
    EXPECT_FALSE(fs::exists(test.home() / listingFileName));
}

// A pointer file that cannot be written: its opening is refused (error 75, which the handler
// skips), the write fails in turn (error 5) and ends the program, which then says why. Nothing
// is written, and the menu is not started.
TEST_F(ArchiveSelectorTest, AReadOnlyPointerFileEndsWithError5AndSaysWhy) {
    test.writeFile("SELARCHI.DAT", "2024.osv");
    // Makes the pointer file read-only for the rest of the test; the test skips where the system
    // still allows writing.
    const testing::ReadOnlyFiles readOnly({test.home() / "SELARCHI.DAT"});
    if (!readOnly.binding()) GTEST_SKIP() << "this system lets the test write read-only files anyway";
    test.keyboard.type("\rS");
    EXPECT_NE(runSelector(), 0);
    // Error 5 has no detail of its own, so the farewell takes the cause of the error 75 skipped
    // when opening the file.
    EXPECT_EQ(screen().text(1), " 5 " + std::string(77, ' ')) << dumpScreen(screen(), 1, 3);
    EXPECT_EQ(farewell, " 5 \n" + cp437("SELARCHI.DAT non si può scrivere: il file è di sola lettura"));
    EXPECT_EQ(test.readFile("SELARCHI.DAT"), "2024.osv");
    EXPECT_TRUE(test.launcher.started.empty());
}

TEST_F(ArchiveSelectorTest, APointerFileThatIsASecondNameOfTheSectionIsNeverWritten) {
    // A 96-byte section record; the test checks that it is still whole afterwards.
    const std::string section = "MONTEVERDE" + std::string(86, ' ');
    test.writeFile("sezione.dat", section);
    // The pointer file becomes a second name for the same data, so a write through it would change
    // sezione.dat.
    fs::create_hard_link(test.home() / "sezione.dat", test.home() / "selarchi.dat");
    test.keyboard.type("\rS");
    EXPECT_NE(runSelector(), 0);
    EXPECT_EQ(farewell, " 5 \n" + cp437("selarchi.dat: ha più di un nome (collegamento fisico), non ci si scrive sopra"));
    EXPECT_EQ(test.readFile("sezione.dat"), section);
    EXPECT_TRUE(test.launcher.started.empty());
}

// The reading of the listing, on listing files written by hand.
class ArchiveListingTest : public ::testing::Test {
protected:
    // The same limits as startUp sets: 600 items of 39 characters, in 601 entries.
    ArchiveListingTest() {
        selector.setArchiveListLimits(600, 39);
        EXPECT_EQ(selector.data().tables.listItem.size(), 601u);
    }
    // Uses at(), so an index past 600 fails the test with an exception.
    std::string item(int n) const { return selector.data().tables.listItem.at(static_cast<std::size_t>(n)); }

    testing::TestPlatform test;
    ArchiveSelector selector{test.platform()};
};

TEST_F(ArchiveListingTest, KeepsDirectoryLinesPaddedOrCutToTheItemWidth) {
    // Header, blank and summary lines have no <DIR> and are passed over, as is the NOTES line.
    test.writeFile(listingFileName,
                   " Directory di C:\\OSV\r\n"
                   "\r\n"
                   "2024     OSV     <DIR>      01-01-24  10:00   and a tail beyond the width\r\n"
                   "   95       OSV  <DIR>   \r\n"
                   "\r\n"
                   "\"QUOTED, <DIR>\"\r\n"
                   "NOTES    OSV         1234   01-01-24  10:00\r\n"
                   "        4 file      1234 byte\r\n");
    // readArchiveListing stores items from entry count + 1 on, so count starts at 0.
    std::int16_t count = 0;
    selector.readArchiveListing(count, selector.data().archiveItemWidth, selector.data().archiveListMax);
    ASSERT_EQ(count, 3);
    // Cut to 39 characters.
    EXPECT_EQ(item(1), "2024     OSV     <DIR>      01-01-24  1");
    // Leading blanks are skipped and trailing blanks removed, then padded with blanks to 39
    // characters.
    EXPECT_EQ(item(2), "95       OSV  <DIR>" + std::string(20, ' '));
    // The quotes keep the comma inside the item.
    EXPECT_EQ(item(3), "QUOTED, <DIR>" + std::string(26, ' '));
    // Entry 4 was never written.
    EXPECT_EQ(item(4), "");
    EXPECT_FALSE(test.exists(listingFileName));
}

TEST_F(ArchiveListingTest, KeepsTheFirst600DirectoryLinesOfTheListingThenSorts) {
    std::string listing = " Directory di C:\\OSV\r\n\r\n";
    // 601 directory lines, from 9999 down to 9399.
    for (int year = 9999; year >= 9399; --year) listing += std::to_string(year) + "     OSV     <DIR>\r\n";
    test.writeFile(listingFileName, listing);

    std::int16_t count = 0;
    selector.readArchiveListing(count, selector.data().archiveItemWidth, selector.data().archiveListMax);
    ASSERT_EQ(count, 600);
    EXPECT_EQ(item(1).substr(0, 4), "9999");
    // Reading stops once count reaches 600, so 9399 is never stored.
    EXPECT_EQ(item(600).substr(0, 4), "9400") << "9399, the 601st, is left out";
    EXPECT_FALSE(test.exists(listingFileName));

    selector.sortArchiveList(count);
    // After sorting, item i is year 9399 + i: 9400 at 1, 9999 at 600.
    for (int i = 1; i <= 600; ++i) ASSERT_EQ(item(i).substr(0, 4), std::to_string(9399 + i)) << i;
}

TEST_F(ArchiveListingTest, ShellSortGivesAscendingByteOrder) {
    // Empty, single, reversed and duplicate lists, and a string whose first byte is 0x80, which
    // must come after the letters.
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"b"},
        {"b", "a"},
        {"2025", "1999", "2025", "abcd", "ABCD", "\x80\x31", "0000", "2001", "1999"},
        {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "z", "y", "x"},
    };
    for (const auto& list : lists) {
        auto& items = selector.listItem();
        // Item 0 is left unused; entries beyond count from an earlier, longer list are outside the
        // comparison.
        std::copy(list.begin(), list.end(), items.begin() + 1);
        std::int16_t count = static_cast<std::int16_t>(list.size());
        selector.sortArchiveList(count);
        auto expected = list;
        // The expected order comes from std::sort, comparing bytes as unsigned char, the same
        // order std::string gives.
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
        });
        EXPECT_EQ(std::vector<std::string>(items.begin() + 1, items.begin() + 1 + count), expected);
    }
}

}  // namespace
}  // namespace osv
