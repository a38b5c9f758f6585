// The Windows side's files, names, printer sinks and program finder.

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_launcher.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Action>
int errorOf(Action action) {
    try {
        action();
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

TEST(WindowsNames, SeparatorsDrivesAndDevicesAreNoPlainNames) {
    const std::pair<const char*, bool> cases[] = {
        {"versamen.arc", true},  {"2025.osv", true},  {"con.dat", false}, {"..\\sezione.dat", false},
        {"sub\\x.dat", false},   {"c:x.dat", false},  {"LPT1.PRN", false}, {"lpt1.prn", false},
        {"Nul", false},          {"com9.txt", false}, {"com10.txt", true}, {"console.dat", true},
        {"aux .dat", false},     {"lpt0.prn", true},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(Directory::isPlainName(name), plain) << name;
}

TEST(WindowsNames, ADataFileNamingAnotherPlaceOrADeviceIsNotOpened) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    EXPECT_EQ(errorOf([&] { RecordFile(directory, "..\\escaped.dat", 8); }), errorNumber::pathNotFound);
    EXPECT_EQ(errorOf([&] { RecordFile(directory, "con", 8); }), errorNumber::pathNotFound);
    EXPECT_EQ(errorOf([&] { directory.change("..\\.."); }), errorNumber::pathNotFound);
    EXPECT_FALSE(fs::exists(home.path().parent_path() / "escaped.dat"));
}

TEST(WindowsFiles, RecordFilesDirectoriesAndDeletion) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    {
        RecordFile file(directory, "Prova.DAT", 4);
        file.write(3, "abcdefg");
        EXPECT_EQ(file.recordCount(), 3);
        EXPECT_EQ(file.read(3), "abcd");
        EXPECT_EQ(file.read(1), std::string(4, '\0'));
        EXPECT_EQ(file.read(9), std::string(4, '\0'));
    }
    EXPECT_EQ(contentsOf(home.path() / "Prova.DAT"), std::string(8, '\0') + "abcd");
    directory.makeDirectory("2025.osv");
    EXPECT_EQ(errorOf([&] { directory.makeDirectory("2025.OSV"); }), errorNumber::pathFileAccessError);
    EXPECT_EQ(errorOf([&] { RecordFile(directory, "2025.osv", 8); }), errorNumber::pathFileAccessError);
    directory.change("2025.OSV");
    EXPECT_EQ(directory.path().filename(), "2025.osv");
    directory.change("..");
    EXPECT_EQ(errorOf([&] { directory.change("2024.osv"); }), errorNumber::pathNotFound);
    EXPECT_EQ(errorOf([&] { directory.removeFile("2025.osv"); }), errorNumber::pathFileAccessError);
    directory.removeFile("prova.dat");
    EXPECT_FALSE(fs::exists(home.path() / "Prova.DAT"));
    EXPECT_EQ(errorOf([&] { directory.removeFile("prova.dat"); }), errorNumber::fileNotFound);
}

TEST(WindowsFiles, ALockTellsASecondOpeningAndBlocksNoRecord) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    RecordFile first(directory, "video2.pro", 4);
    RecordFile second(directory, "VIDEO2.PRO", 4);
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    first.write(1, "abcd");
    EXPECT_EQ(second.read(1), "abcd");
    second.write(2, "efgh");
    EXPECT_EQ(first.read(2), "efgh");
    first.close();
    EXPECT_TRUE(second.tryLock());
}

int printError(Printer& printer, std::string_view job) {
    return errorOf([&] { printer.print(job); });
}

TEST(WindowsPrinter, DefaultFileIsNotThePrinterPort) {
    EXPECT_STREQ(defaultPrintFileName, "stampa.prn");
    testing::TemporaryDirectory home;
    const std::string job("\x1b@\x0fRIGA\r\n\x0c", 10);
    auto printer = makePrinter("", home.path());
    printer->print(job);
    printer->print(job);
    EXPECT_EQ(contentsOf(home.path() / "stampa.prn"), job + job);
}

TEST(WindowsPrinter, CommandGetsThePrintOutAndItsStatusCounts) {
    testing::TemporaryDirectory home;
    const fs::path out = home.path() / "spooled.txt";
    auto command = makePrinter("|more > \"" + out.string() + "\"", home.path());
    command->print("prima riga\r\nseconda riga\r\n");
    EXPECT_NE(contentsOf(out).find("prima riga\r\nseconda riga"), std::string::npos) << contentsOf(out);
    EXPECT_EQ(printError(*makePrinter("|exit 3", home.path()), "x"), errorNumber::deviceIoError);
    EXPECT_EQ(printError(*makePrinter("|no-such-spooler-here", home.path()), "x"), errorNumber::deviceIoError);
}

TEST(WindowsPrinter, MissingQueueOrFolderIsADeviceErrorAndWritesNothing) {
    testing::TemporaryDirectory home;
    EXPECT_EQ(printError(*makePrinter("printer:No Such Printer Queue", home.path()), "x"),
              errorNumber::deviceIoError);
    EXPECT_EQ(printError(*makePrinter("missing\\stampa.prn", home.path()), "x"), errorNumber::deviceIoError);
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(WindowsOutputPolicy, DataNamesAndSecondNamesAreNeverWritten) {
    testing::TemporaryDirectory home;
    std::ofstream(home.path() / "SEZIONE.DAT", std::ios::binary) << "section";
    std::ofstream(home.path() / "precious", std::ios::binary) << "precious";
    PrintTargetOptions options;
    options.policy = OutputPolicy({"sezione.dat", "versamen.arc"});
    // Named in any case, existing or not.
    EXPECT_EQ(printError(*makePrinter("sezione.dat", home.path(), options), "x"), errorNumber::pathFileAccessError);
    EXPECT_EQ(printError(*makePrinter("2025.osv\\Versamen.Arc", home.path(), options), "x"),
              errorNumber::pathFileAccessError);
    // The print file as a second name of another file.
    ASSERT_TRUE(::CreateHardLinkW((home.path() / "stampa.prn").c_str(), (home.path() / "precious").c_str(), nullptr));
    EXPECT_EQ(outputTargetFacts(home.path() / "stampa.prn").links, 2u);
    EXPECT_EQ(printError(*makePrinter("", home.path(), options), "x"), errorNumber::pathFileAccessError);
    EXPECT_EQ(contentsOf(home.path() / "precious"), "precious");
    EXPECT_EQ(contentsOf(home.path() / "SEZIONE.DAT"), "section");
    EXPECT_FALSE(fs::exists(home.path() / "2025.osv"));

    // A tool's output: replaced whole, never over a second name, only with its extension.
    options.policy.writeToolOutput(home.path() / "tabella.csv", ".csv", "prima");
    options.policy.writeToolOutput(home.path() / "tabella.csv", ".csv", "seconda");
    EXPECT_EQ(contentsOf(home.path() / "tabella.csv"), "seconda");
    EXPECT_EQ(errorOf([&] { options.policy.writeToolOutput(home.path() / "stampa.prn", ".csv", "x"); }),
              errorNumber::pathFileAccessError);
    ASSERT_TRUE(::CreateHardLinkW((home.path() / "altro.csv").c_str(), (home.path() / "precious").c_str(), nullptr));
    EXPECT_EQ(errorOf([&] { options.policy.writeToolOutput(home.path() / "altro.csv", ".csv", "x"); }),
              errorNumber::pathFileAccessError);
    EXPECT_EQ(contentsOf(home.path() / "precious"), "precious");
    for (const auto& entry : fs::directory_iterator(home.path()))
        EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
}

TEST(WindowsOutputPolicy, APrinterPathThroughALinkedFolderIsRefused) {
    testing::TemporaryDirectory home, outside;
    if (!::CreateSymbolicLinkW((home.path() / "sub").c_str(), outside.path().c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "this system does not let the test make a folder link (error " << ::GetLastError() << ")";
    // Wine makes the link on the host's file system but cannot show it as a reparse point.
    const DWORD attributes = ::GetFileAttributesW((home.path() / "sub").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system does not show the folder link as a reparse point";
    EXPECT_TRUE(outputTargetFacts(home.path() / "sub").isLink);
    EXPECT_EQ(printError(*makePrinter("sub\\stampa.prn", home.path()), "x"), errorNumber::pathFileAccessError);
    EXPECT_EQ(printError(*makePrinter("pdf:sub", home.path()), "x"), errorNumber::pathFileAccessError);
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST(WindowsPrinter, EachPrintOutInANewFile) {
    testing::TemporaryDirectory home;
    auto newFiles = makeNewFilePrinter(home.path() / "stampe", "stampa", ".txt");
    newFiles->print("prima");
    newFiles->print("seconda");
    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(home.path() / "stampe")) contents.push_back(contentsOf(entry.path()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"prima", "seconda"}));
}

TEST(WindowsLauncher, ProgramsAreFoundByNameWithExeBesideThisProgramThenInTheDirectory) {
    testing::TemporaryDirectory home;
    std::ofstream(home.path() / "ALTRO.EXE") << "MZ";
    const auto found = windows::ConsoleLauncher::findProgram("altro", home.path());
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, home.path() / "ALTRO.EXE"));
    EXPECT_FALSE(windows::ConsoleLauncher::findProgram("nosuchprogram", home.path()));
    EXPECT_FALSE(windows::ConsoleLauncher::findProgram("..\\menuosv", home.path()));
    // This test program lies beside itself, and that copy comes before one in the directory.
    std::ofstream(home.path() / "windows_side_tests.exe") << "MZ";
    const auto beside = windows::ConsoleLauncher::findProgram("windows_side_tests", home.path());
    ASSERT_TRUE(beside);
    EXPECT_TRUE(fs::equivalent(beside->parent_path(), windows::ConsoleLauncher::ownFolder()));
}

TEST(WindowsLauncher, ASuiteProgramBesideThisOneRunsNextInThisProcess) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    windows::ConsoleLauncher launcher({"windows_side_tests"}, [] { FAIL() << "no process may be started"; });
    EXPECT_EQ(errorOf([&] { launcher.startProgram("nosuchprogram", directory); }), errorNumber::fileNotFound);
    EXPECT_FALSE(launcher.takeNext());
    launcher.startProgram("windows_side_tests", directory);
    const auto next = launcher.takeNext();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, "windows_side_tests");
    EXPECT_EQ(next->directory, home.path());
    EXPECT_FALSE(launcher.takeNext());
}

}  // namespace
}  // namespace osv
