// The Windows side's files, names, printer sinks and program finder.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/system_error_text.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_launcher.h"
#include "platform/windows/system_errors.h"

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

// Started with OSV_TEST_HOLD_LOCK naming a file, this test program is another run in the middle
// of its work: it locks the file (asking twice, as PRNQUOTE does), leaves a marker saying how
// that went, and waits to be killed.
[[maybe_unused]] const bool holdingALock = [] {
    wchar_t named[MAX_PATH] = L"";
    if (!::GetEnvironmentVariableW(L"OSV_TEST_HOLD_LOCK", named, MAX_PATH)) return false;
    const fs::path file(named);
    Directory directory(file.parent_path());
    RecordFile held(directory, file.filename().string(), 4);
    const bool locked = held.tryLock() && held.tryLock();
    std::ofstream(file.parent_path() / (locked ? "locked" : "refused")).put('x');
    ::Sleep(INFINITE);
    return true;
}();

TEST(WindowsFiles, ALockTellsOnlyALiveRunAndIsTakenOverFromAKilledOne) {
    testing::TemporaryDirectory home;
    std::ofstream(home.path() / "video2.pro", std::ios::binary) << "left behind by an ended run";
    wchar_t self[MAX_PATH] = L"";
    ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_list_tests";
    ::SetEnvironmentVariableW(L"OSV_TEST_HOLD_LOCK", (home.path() / "video2.pro").c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION other{};
    const bool started = ::CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &other);
    ::SetEnvironmentVariableW(L"OSV_TEST_HOLD_LOCK", nullptr);
    ASSERT_TRUE(started);
    ::CloseHandle(other.hThread);
    for (int waited = 0; waited < 600 && !fs::exists(home.path() / "locked") && !fs::exists(home.path() / "refused");
         ++waited)
        ::Sleep(100);
    EXPECT_TRUE(fs::exists(home.path() / "locked")) << "the other run could not lock its own file twice";

    Directory directory(home.path());
    RecordFile second(directory, "VIDEO2.PRO", 4);
    EXPECT_FALSE(second.tryLock());  // the other run is alive
    ::TerminateProcess(other.hProcess, 1);
    ::WaitForSingleObject(other.hProcess, INFINITE);
    ::CloseHandle(other.hProcess);
    EXPECT_TRUE(second.tryLock());  // its lock died with it
    EXPECT_TRUE(second.tryLock());
    RecordFile third(directory, "video2.pro", 4);
    EXPECT_FALSE(third.tryLock());
}

bool isReparsePoint(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A directory link (a reparse point) from link to target: a symbolic link where the system lets
// anyone make one, else a junction as `mklink /J` makes one.
bool makeJunction(const fs::path& link, const fs::path& target) {
    if (::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                              SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return isReparsePoint(link);
    if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
    HANDLE handle = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const std::wstring substitute = L"\\??\\" + fs::absolute(target).wstring();
    const std::wstring print = fs::absolute(target).wstring();
    const auto bytesOf = [](const std::wstring& text) { return static_cast<WORD>(text.size() * sizeof(wchar_t)); };
    std::vector<unsigned char> data(8 + 8 + bytesOf(substitute) + bytesOf(print) + 4, 0);
    const auto put16 = [&](std::size_t at, WORD value) { std::memcpy(data.data() + at, &value, 2); };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(data.data(), &tag, 4);
    put16(4, static_cast<WORD>(data.size() - 8));
    put16(8, 0);
    put16(10, bytesOf(substitute));
    put16(12, static_cast<WORD>(bytesOf(substitute) + 2));
    put16(14, bytesOf(print));
    std::memcpy(data.data() + 16, substitute.data(), bytesOf(substitute));
    std::memcpy(data.data() + 16 + bytesOf(substitute) + 2, print.data(), bytesOf(print));
    DWORD returned = 0;
    const bool made = ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                                        nullptr, 0, &returned, nullptr);
    ::CloseHandle(handle);
    return made && isReparsePoint(link);
}

TEST(WindowsFiles, AJunctionIsNoWorkArchiveToChangeInto) {
    testing::TemporaryDirectory home;
    testing::TemporaryDirectory outside;
    fs::create_directory(home.path() / "2024.osv");
    if (!makeJunction(home.path() / "2025.osv", outside.path()))
        GTEST_SKIP() << "this system makes no directory links (neither symbolic links nor junctions)";
    Directory directory(home.path());
    for (const char* name : {"2025.osv", "2025.OSV"}) {
        EXPECT_EQ(errorOf([&] { directory.change(name); }), errorNumber::pathNotFound) << name;
        EXPECT_EQ(directory.path(), Directory(home.path()).path());
    }
    directory.change("2024.osv");
    EXPECT_EQ(directory.path().filename(), "2024.osv");
    EXPECT_TRUE(fs::is_empty(outside.path()));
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

// A run holding the file lets readers in, any number at once; while it rewrites the contents
// none gets in, and once it is done they do again. The run's own lock is another matter.
TEST(WindowsFiles, ReadersShareTheLockAndKeepOutOnlyWhileARunRewrites) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    RecordFile run(directory, "video2.pro", 4), reader(directory, "VIDEO2.PRO", 4), another(directory, "video2.pro", 4);
    ASSERT_TRUE(run.tryLock());
    EXPECT_TRUE(reader.tryLockForReading());
    EXPECT_TRUE(another.tryLockForReading());
    reader.close();
    another.close();
    run.lockForRewriting();
    RecordFile late(directory, "video2.pro", 4);
    EXPECT_FALSE(late.tryLockForReading());
    EXPECT_FALSE(late.tryLock());  // and the run still has the file
    run.unlockAfterRewriting();
    EXPECT_TRUE(late.tryLockForReading());
}

TEST(WindowsErrors, WindowsCodesSpeakItalian) {
    const std::pair<DWORD, const char*> cases[] = {
        {ERROR_FILE_NOT_FOUND, "file o cartella inesistente"},
        {ERROR_PATH_NOT_FOUND, "file o cartella inesistente"},
        {ERROR_ACCESS_DENIED, "accesso negato"},
        {ERROR_SHARING_VIOLATION, "in uso da un altro programma"},
        {ERROR_HANDLE_DISK_FULL, "spazio esaurito sul disco"},
        {ERROR_BROKEN_PIPE, "il comando ha smesso di leggere"},
        {424242, "errore di sistema 424242"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(windows::systemErrorText(code), text) << code;
    const OsError full = windows::writeFailure(ERROR_DISK_FULL, "video2.pro");
    EXPECT_EQ(full.number(), errorNumber::diskFull);
    EXPECT_EQ(full.detail(), "Scrittura non riuscita su video2.pro: spazio esaurito sul disco");
    // A real failure raised by the standard library, in the system's own codes.
    std::error_code error;
    (void)fs::file_size(fs::temp_directory_path() / "osv-nessun-file.dat", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(systemErrorText(error), "file o cartella inesistente") << error.category().name() << " " << error.value();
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

// A file written in pieces: whole under its name once committed, nothing left when it is not.
TEST(WindowsOutputPolicy, AFileWrittenInPiecesAppearsOnlyWhenCommitted) {
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table) << "old";
    {
        BesideOutput output(table);
        output.write("first ");
        output.write("second");
        EXPECT_EQ(contentsOf(table), "old");
        // not committed: dropped
    }
    EXPECT_EQ(contentsOf(table), "old");
    for (const auto& entry : fs::directory_iterator(home.path())) EXPECT_EQ(entry.path(), table);
    BesideOutput output(table);
    output.write("first ");
    output.write("second");
    output.commit();
    EXPECT_EQ(contentsOf(table), "first second");
    for (const auto& entry : fs::directory_iterator(home.path())) EXPECT_EQ(entry.path(), table);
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
