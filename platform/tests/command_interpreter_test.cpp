/*
 * Drives CommandInterpreter through run with dir and del command lines, checking each status, the
 * lastMessage text and, for a redirected dir, the bytes of the listing file. A fixture pairs a
 * TestPlatform with an interpreter bound to its directory, so every case starts in a fresh home.
 * linesOf and lineStartingWith split a listing on CR LF and pick out one line by its prefix, so a
 * regex can judge the layout of a single entry. matchesPattern is also tried on its own as a
 * static function, with no directory involved.
 */
#include "platform/command_interpreter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/os_error.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

// Splits only on CR LF, so a lone LF stays inside a line. Any tail after the last CR LF is dropped
// from the result, and the expectation below then fails the calling test rather than losing that
// tail quietly.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\r\n": end 1 gives "a" and start 3, end 4 gives "b" and start 6, which equals the
    // size, so the check passes.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the listing must end with CR LF";
    return lines;
}

// The one line of the listing that begins with the text, or "" if none or several do.
std::string lineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    std::string found;
    int count = 0;
    for (const auto& line : lines)
        if (line.rfind(start, 0) == 0) {
            found = line;
            ++count;
        }
    // Returning "" when several lines match makes a duplicated entry fail the regex checks instead
    // of passing on its first copy.
    return count == 1 ? found : "";
}

class CommandInterpreterTest : public ::testing::Test {
protected:
    // Declared before interpreter, so test.directory already exists when the interpreter is built
    // from it; members are built in declaration order.
    testing::TestPlatform test;
    CommandInterpreter interpreter{test.directory};
};

TEST_F(CommandInterpreterTest, DirListsMatchingEntriesInTheOldStyle) {
    if (testing::onWindows) GTEST_SKIP() << "Windows names cannot hold '\"', '<' or '>'";
    fs::create_directory(test.home() / "2024.osv");
    fs::create_directory(test.home() / "1999.OSV");
    fs::create_directory(test.home() / "archivio-lungo.osv");
    fs::create_directory(test.home() / "2025.txt");
    // These names hold a comma, a quote, a leading space or CR LF; they exist on disk but must not
    // be listed, which the comma check and the count of three <DIR> lines enforce.
    for (const char* unlistable : {"20,4.osv", "\"q\".osv", " 2023.osv", "line\r\nend.osv"})
        fs::create_directory(test.home() / unlistable);
    test.writeFile("notes.osv", std::string(12345, 'n'));
    test.writeFile("other.txt", "x");
    // A file whose name holds "<DIR>" must not be shown under that name, or it would add a fourth
    // <DIR> line.
    test.writeFile("2026<DIR>.osv", "a file, whatever its name says");

    // The redirection has no space around '>', and the run must still succeed.
    EXPECT_EQ(interpreter.run("dir *.osv>listing.lst"), 0);
    const auto lines = linesOf(test.readFile("listing.lst"));
    ASSERT_GE(lines.size(), 3u);

    // The name column is either a non-space character followed by exactly eleven more, or one
    // unbroken long name. "2024     osv" is twelve characters: the name padded to eight, a space,
    // then the extension. After it come <DIR> and a dd-dd-dd hh:mm stamp.
    const std::regex directoryLine(R"(^(\S.{11}|\S+) +<DIR> +\d\d-\d\d-\d\d  \d\d:\d\d$)");
    const std::string year = lineStartingWith(lines, "2024     osv ");
    EXPECT_TRUE(std::regex_match(year, directoryLine)) << year;
    const std::string upper = lineStartingWith(lines, "1999     OSV ");
    EXPECT_TRUE(std::regex_match(upper, directoryLine)) << upper;
    // A name too long for the padded column appears as written.
    const std::string longName = lineStartingWith(lines, "archivio-lungo.osv ");
    EXPECT_TRUE(std::regex_match(longName, directoryLine)) << longName;

    const std::string file = lineStartingWith(lines, "notes    osv ");
    EXPECT_TRUE(std::regex_match(file, std::regex(R"(^notes    osv +12345  \d\d-\d\d-\d\d  \d\d:\d\d$)"))) << file;

    // Only directory lines carry <DIR>, so this counts the three real directories; "txt" and ','
    // must appear on no line.
    int directoryLines = 0;
    for (const auto& line : lines) {
        directoryLines += line.find("<DIR>") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find("txt"), std::string::npos) << line;
        EXPECT_EQ(line.find(','), std::string::npos) << line;
    }
    EXPECT_EQ(directoryLines, 3);
    // The last line is the summary; its figures are matched as substrings, so the spacing around
    // them is left free.
    EXPECT_NE(lines.back().find("4 file"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("12345 byte"), std::string::npos) << lines.back();
}

TEST_F(CommandInterpreterTest, DirWithoutAMatchSaysFileNotFound) {
    fs::create_directory(test.home() / "2024.osv");
    // Even with no match, the redirect file is written and holds the not-found text, and the
    // existing 2024.osv must not slip into it.
    EXPECT_NE(interpreter.run("dir *.xyz>listing.lst"), 0);
    const std::string listing = test.readFile("listing.lst");
    EXPECT_NE(listing.find("File non trovato\r\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("<DIR>"), std::string::npos) << listing;
}

TEST_F(CommandInterpreterTest, DirReplacesTheListingFileSpelledInAnyBytes) {
    // The listing file is named by raw bytes passed straight through the command line.
    const std::string name = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF";
    test.writeFile(name, std::string(5000, 'x'));
    fs::create_directory(test.home() / "2024.osv");

    EXPECT_EQ(interpreter.run("dir *.osv>" + name), 0);
    ASSERT_TRUE(fs::exists(test.home() / name));
    const std::string listing = test.readFile(name);
    // The old content is 5000 bytes, longer than the listing, so any 'x' left would show that the
    // file was written over rather than truncated.
    EXPECT_EQ(listing.find('x'), std::string::npos) << "the old content must be replaced";
    EXPECT_NE(listing.find("2024     osv"), std::string::npos) << listing;
}

// The interpreter's failures are its own: a message and a non-zero status, nothing raised.
TEST_F(CommandInterpreterTest, FailuresAreMessagesNotErrors) {
    fs::create_directory(test.home() / "taken");
    int status = 0;
    // A directory already holds the redirect target's name, so the output cannot be opened; run
    // reports accessDenied and returns non-zero without throwing.
    ASSERT_NO_THROW(status = interpreter.run("dir *.*>taken"));
    EXPECT_NE(status, 0);
    EXPECT_EQ(interpreter.lastMessage(), CommandInterpreter::accessDenied);

    // A Directory over a path that does not exist: each command, redirected or not, must fail with
    // a message, and none may create the missing folder.
    Directory gone(test.home() / "gone");
    CommandInterpreter elsewhere(gone);
    for (const char* line : {"dir *.osv>listing.lst", "dir *.osv", "del *.dat"}) {
        ASSERT_NO_THROW(status = elsewhere.run(line)) << line;
        EXPECT_NE(status, 0) << line;
        EXPECT_FALSE(elsewhere.lastMessage().empty()) << line;
    }
    EXPECT_FALSE(fs::exists(test.home() / "gone"));
}

// The header names the directory; characters no entry may hold are shown as "?", so the
// header can neither pass for an entry nor run into the entries.
TEST_F(CommandInterpreterTest, HeaderPathCannotPassForEntries) {
    if (testing::onWindows) GTEST_SKIP() << "Windows names cannot hold '\"', '<' or '>'";
    const fs::path odd = test.home() / "a,\"b<DIR>\r\nx";
    fs::create_directory(odd);
    fs::create_directory(odd / "2024.osv");
    Directory directory(odd);
    CommandInterpreter inOdd(directory);
    EXPECT_EQ(inOdd.run("dir *.osv>listing.lst"), 0);
    const auto lines = linesOf(test.readFile(fs::path("a,\"b<DIR>\r\nx") / "listing.lst"));
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines.front(), " Directory di " + test.home().string() + "/a??b?DIR???x");
    int directoryLines = 0;
    for (const auto& line : lines) directoryLines += line.find("<DIR>") != std::string::npos ? 1 : 0;
    EXPECT_EQ(directoryLines, 1);
}

TEST(CommandInterpreterPattern, MatchesTheOldWayWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // '?' takes exactly one character, so "a?c" misses "ac"; "*.*" also matches a name with no
    // dot; "*.osv" needs the dot, so "osv" fails; "*a*b" must reach the end of the name, so a
    // trailing "x" fails.
    const Case cases[] = {
        {"*.osv", "2024.OSV", true},  {"*.OSV", "2024.osv", true},   {"*.osv", "2024.osvx", false},
        {"*.osv", "osv", false},      {"?0?4.*", "2024.osv", true},  {"a?c", "ac", false},
        {"*.*", "README", true},      {"*.*", "a.b.c", true},        {"a*", "b", false},
        {"*a*b", "xxaxxb", true},     {"*a*b", "xxaxxbx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandInterpreter::matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(CommandInterpreterTest, DelDeletesOrSaysFileNotFound) {
    test.writeFile("SELARCHI.DAT", "2024.osv");
    // The lower-case name removes the upper-case file and leaves an empty message; the second
    // attempt then finds nothing.
    EXPECT_EQ(interpreter.run("del selarchi.dat"), 0);
    EXPECT_EQ(interpreter.lastMessage(), "");
    EXPECT_FALSE(test.exists("SELARCHI.DAT"));

    EXPECT_NE(interpreter.run("del selarchi.dat"), 0);
    EXPECT_EQ(interpreter.lastMessage(), "File non trovato");
}

TEST_F(CommandInterpreterTest, DelWithWildcardsDeletesMatchingFilesOnly) {
    test.writeFile("a.tmp", "1");
    test.writeFile("b.TMP", "2");
    test.writeFile("c.txt", "3");
    fs::create_directory(test.home() / "d.tmp");
    // Matching ignores case, so b.TMP goes, but the directory d.tmp matches and is kept: del
    // removes files only.
    EXPECT_EQ(interpreter.run("DEL *.tmp"), 0);
    EXPECT_FALSE(test.exists("a.tmp"));
    EXPECT_FALSE(test.exists("b.TMP"));
    EXPECT_TRUE(test.exists("c.txt"));
    EXPECT_TRUE(test.exists("d.tmp"));
}

TEST_F(CommandInterpreterTest, UnknownCommandsAndBadNamesAreRefused) {
    // An unknown command, a redirect with no name, a word that only begins with dir, and del with
    // no argument all fail with the same message.
    for (const char* line : {"copy a b", "format c:", "dir *.osv>", "dirx", "del"}) {
        EXPECT_NE(interpreter.run(line), 0) << line;
        EXPECT_EQ(interpreter.lastMessage(), "Comando o nome di file non valido") << line;
    }
}

TEST_F(CommandInterpreterTest, DirWithoutRedirectionShowsTheListingAsItsMessage) {
    fs::create_directory(test.home() / "2024.osv");
    // With no '>', the listing becomes lastMessage instead of going to a file.
    EXPECT_EQ(interpreter.run("dir"), 0);
    EXPECT_NE(interpreter.lastMessage().find("2024     osv"), std::string::npos) << interpreter.lastMessage();
}

}  // namespace
}  // namespace osv
