// The Windows side's files, names, printer sinks and program finder.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include "platform/directory.h"
#include "platform/input_file.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/run_interrupted.h"
#include "platform/system_error_text.h"
#include "platform/system_printers.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_launcher.h"
#include "platform/windows/console_text.h"
#include "platform/windows/print_wait.h"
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

// A file link planted as a data file is never opened through: the payments file as a symbolic
// link to a file elsewhere is refused (error 75) and the other file stays as it was.
TEST(WindowsFiles, AFileLinkPlantedAsADataFileIsRefused) {
    testing::TemporaryDirectory home, outside;
    const fs::path precious = outside.path() / "precious";
    std::ofstream(precious, std::ios::binary) << "precious";
    const fs::path link = home.path() / "versamen.arc";
    if (!::CreateSymbolicLinkW(link.c_str(), precious.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "this system does not let the test make a file link (error " << ::GetLastError() << ")";
    // Wine makes the link on the host's file system but cannot show it as a reparse point.
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system does not show the file link as a reparse point";
    Directory directory(home.path());
    for (const char* name : {"versamen.arc", "VERSAMEN.ARC"}) {
        EXPECT_EQ(errorOf([&] { RecordFile file(directory, name, 167); }), errorNumber::pathFileAccessError) << name;
    }
    EXPECT_EQ(contentsOf(precious), "precious");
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
    // A real failure raised by the standard library, in the system's own codes.
    std::error_code error;
    (void)fs::file_size(fs::temp_directory_path() / "osv-nessun-file.dat", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(systemErrorText(error), "file o cartella inesistente") << error.category().name() << " " << error.value();
}

// A failed write: both of the system's full-disk codes are the old "Disco pieno" (61), every
// other failure an I/O error (57); the detail names the file and says the cause.
TEST(WindowsErrors, AFailedWriteIsDiskFullForBothFullDiskCodes) {
    const struct {
        DWORD code;
        int number;
        const char* cause;
    } cases[] = {
        {ERROR_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"},
        {ERROR_HANDLE_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"},
        {ERROR_ACCESS_DENIED, errorNumber::deviceIoError, "accesso negato"},
        {ERROR_WRITE_PROTECT, errorNumber::deviceIoError, "disco protetto da scrittura"},
        {ERROR_BROKEN_PIPE, errorNumber::deviceIoError, "il comando ha smesso di leggere"},
        {ERROR_NOT_READY, errorNumber::deviceIoError, "periferica assente o non pronta"},
        {424242, errorNumber::deviceIoError, "errore di sistema 424242"},
    };
    for (const auto& c : cases) {
        const OsError failed = windows::writeFailure(c.code, "video2.pro");
        EXPECT_EQ(failed.number(), c.number) << c.code;
        EXPECT_EQ(failed.detail(), std::string("Scrittura non riuscita su video2.pro: ") + c.cause) << c.code;
    }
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

// The spooler answers the listing (under Wine with whatever printers it has, often none): every
// printer has its name, at most one is the default, and its setting is a queue of its own.
TEST(WindowsPrinter, TheSpoolerListsItsPrinters) {
    const PrinterListing listing = makeSystemPrinterList()->list();
    EXPECT_FALSE(listing.problem) << *listing.problem;
    int defaults = 0;
    for (const auto& printer : listing.printers) {
        EXPECT_FALSE(printer.name.empty());
        defaults += printer.isDefault ? 1 : 0;
        const std::string setting = printerSettingFor(printer, systemHasPrinterQueues);
        EXPECT_EQ(setting, (printer.takesPrinterBytes ? "printer:" : "pagine:") + printer.name);
    }
    EXPECT_LE(defaults, 1);
}

// A path written in double quotes, as Windows writes one with blanks, is the path without them
// (how the ports LPT1, LPT2 and PRN are read is in the printer setting's own test).
TEST(WindowsPrinter, AQuotedPathIsTakenWithoutItsQuotes) {
    testing::TemporaryDirectory home;
    fs::create_directories(home.path() / "Mario Rossi");
    const fs::path file = home.path() / "Mario Rossi" / "stampe.prn";
    makePrinter("\"" + file.string() + "\"", home.path())->print("\x1b@RIGA\x0c");
    EXPECT_EQ(contentsOf(file), "\x1b@RIGA\x0c");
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

OsError printFailure(Printer& printer, std::string_view job) {
    try {
        printer.print(job);
    } catch (const OsError& error) {
        return error;
    }
    return OsError(0, "stampata");
}

// Each failure keeps its number and says its cause in Italian, naming what failed.
TEST(WindowsPrinter, AFailedPrintSaysWhy) {
    testing::TemporaryDirectory home;
    const fs::path held = home.path() / "stampa.prn";
    std::ofstream(held, std::ios::binary) << "prima";
    HANDLE other = ::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const OsError heldOpen = printFailure(*makePrinter("", home.path()), "x");
    ::CloseHandle(other);
    EXPECT_EQ(heldOpen.number(), errorNumber::deviceIoError);
    EXPECT_EQ(heldOpen.detail(), "Stampa non riuscita: \"" + held.string() + "\": in uso da un altro programma");
    EXPECT_EQ(contentsOf(held), "prima");

    const struct {
        const char* setting;
        int number;
        const char* cause;
    } cases[] = {
        {"missing\\stampa.prn", errorNumber::deviceIoError, "file o cartella inesistente"},
        {"|exit 3", errorNumber::deviceIoError, "Stampa non riuscita: \"exit 3\" \xC3\xA8 terminato (stato 3)"},
        {"|no-such-spooler-here", errorNumber::deviceIoError, "\"no-such-spooler-here\": comando non trovato"},
        {"|   ", errorNumber::deviceIoError, "OSV_PRINTER non indica alcun comando"},
        {"printer:No Such Printer Queue", errorNumber::deviceIoError,
         "la stampante \"No Such Printer Queue\" non \xC3\xA8 installata"},
    };
    for (const auto& c : cases) {
        const OsError failed = printFailure(*makePrinter(c.setting, home.path()), "x");
        EXPECT_EQ(failed.number(), c.number) << c.setting;
        EXPECT_NE(failed.detail().find(c.cause), std::string::npos) << c.setting << ": " << failed.detail();
    }
}

// A spooler that ends well without reading has not printed: whether the print-out fits in the
// pipe or is larger than it (the rest never went in), its status 0 is no success.
TEST(WindowsPrinter, ASpoolerThatEndsWellWithoutReadingHasNotPrinted) {
    testing::TemporaryDirectory home;
    for (const std::size_t size : {std::size_t{10}, std::size_t{65536}, std::size_t{300000}}) {
        SCOPED_TRACE(size);
        const OsError failed = printFailure(*makePrinter("|exit 0", home.path()), std::string(size, 'x'));
        EXPECT_EQ(failed.number(), errorNumber::deviceIoError);
        EXPECT_NE(failed.detail().find("\"exit 0\" non ha letto tutta la stampa (0 byte su " + std::to_string(size)),
                  std::string::npos)
            << failed.detail();
    }
}

// Run by run_with_file_size_limit.sh, a write past the limit stops part way through, as on a
// full disk: the print file is cut back to what it held, and the print-out fails.
TEST(WindowsPrintFileFull, AFailedAppendIsCutBack) {
    const char* limit = std::getenv("OSV_TEST_FILE_SIZE_LIMIT");
    if (!limit) GTEST_SKIP() << "runs under a file size limit (run_with_file_size_limit.sh)";
    testing::TemporaryDirectory home;
    const fs::path file = home.path() / "stampa.prn";
    std::ofstream(file, std::ios::binary) << "prima";
    const OsError failed = printFailure(*makePrinter("", home.path()), std::string(std::stoul(limit) + 4096, 'x'));
    EXPECT_NE(failed.number(), 0) << "the print-out past the limit was reported printed";
    EXPECT_NE(failed.detail().find("stampa.prn"), std::string::npos) << failed.detail();
    EXPECT_EQ(fs::file_size(file), 5u);
    EXPECT_EQ(contentsOf(file), "prima");
}

// Under the same limit: a tool's output written beside and renamed, and a new file for each
// print-out. One cut short fails and leaves nothing of itself: no ".partial", no short file.
TEST(WindowsPrintFileFull, AFileWrittenBesideOrNewCutShortLeavesNothing) {
    const char* limit = std::getenv("OSV_TEST_FILE_SIZE_LIMIT");
    if (!limit) GTEST_SKIP() << "runs under a file size limit (run_with_file_size_limit.sh)";
    const std::string tooLong(std::stoul(limit) + 4096, 'x');
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table, std::ios::binary) << "prima";
    OsError besideError(0, "scritto");
    try {
        OutputPolicy().writeToolOutput(table, ".csv", tooLong);
    } catch (const OsError& error) {
        besideError = error;
    }
    // Wine gives the limit as a device failure (31), where Windows would say its disk is full.
    EXPECT_NE(besideError.number(), 0) << "the file past the limit was reported written";
    EXPECT_NE(besideError.detail().find("tabella.csv"), std::string::npos) << besideError.detail();
    EXPECT_EQ(contentsOf(table), "prima");

    const fs::path folder = home.path() / "stampe";
    EXPECT_NE(printError(*makeNewFilePrinter(folder, "stampa", ".pdf"), tooLong), 0)
        << "the print-out past the limit was reported printed";
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        left.push_back(entry.path().lexically_relative(home.path()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stampe", "tabella.csv"}));
}

// Started with OSV_TEST_NEVER_READ set, this test program is a spooler that never reads its
// input and takes a minute to end.
[[maybe_unused]] const bool neverReading = [] {
    if (!::GetEnvironmentVariableW(L"OSV_TEST_NEVER_READ", nullptr, 0)) return false;
    ::Sleep(60000);
    ::ExitProcess(0);
    return true;
}();

std::string neverReadingSpooler() {
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return "|\"" + fs::path(self).string() + "\" --gtest_list_tests";
}

// A spooler that takes nothing is stopped after OSV_PRINTER_TIMEOUT (error 24), whether the
// print-out fits in the pipe or waits to go into it.
TEST(WindowsPrinter, ASpoolerThatNeverReadsIsStoppedAtTheTimeLimit) {
    testing::TemporaryDirectory home;
    ::SetEnvironmentVariableW(L"OSV_TEST_NEVER_READ", L"1");
    PrintTargetOptions options;
    options.notReadyLimit = std::chrono::seconds(1);
    for (const std::size_t size : {std::size_t{10}, std::size_t{300000}}) {
        auto printer = makePrinter(neverReadingSpooler(), home.path(), options);
        const auto started = std::chrono::steady_clock::now();
        const OsError failed = printFailure(*printer, std::string(size, 'x'));
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(failed.number(), errorNumber::deviceTimeout) << size;
        EXPECT_NE(failed.detail().find("non ha preso la stampa in 1 secondo ed \xC3\xA8 stato fermato"), std::string::npos)
            << failed.detail();
        // Stopped at the limit, not when the spooler would have ended by itself.
        EXPECT_LT(waited, std::chrono::seconds(30)) << size;
    }
    ::SetEnvironmentVariableW(L"OSV_TEST_NEVER_READ", nullptr);
}

// A watch whose request to end the run arrives while the spooler keeps the print-out waiting.
class RequestAfterAWhile : public PrintWaitWatch {
public:
    RequestAfterAWhile() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~RequestAfterAWhile() override { ::CloseHandle(event_); }
    void arrive() {
        request_ = 2;
        ::SetEvent(event_);
    }
    void* wakeEvent() const override { return event_; }
    int pendingEndRequest() const override { return request_; }
    [[noreturn]] void endRun(int signalNumber) override { throw RunInterrupted(signalNumber); }

private:
    HANDLE event_;
    std::atomic<int> request_{0};
};

TEST(WindowsPrinter, CtrlCEndsTheWaitForASpooler) {
    testing::TemporaryDirectory home;
    ::SetEnvironmentVariableW(L"OSV_TEST_NEVER_READ", L"1");
    RequestAfterAWhile watch;
    PrintTargetOptions options;
    options.notReadyLimit = std::chrono::seconds(60);
    options.watch = &watch;
    auto printer = makePrinter(neverReadingSpooler(), home.path(), options);
    HANDLE timer = nullptr;
    ASSERT_TRUE(::CreateTimerQueueTimer(
        &timer, nullptr, [](void* w, BOOLEAN) { static_cast<RequestAfterAWhile*>(w)->arrive(); }, &watch, 500, 0,
        WT_EXECUTEONLYONCE));
    const auto started = std::chrono::steady_clock::now();
    int ended = 0;
    try {
        printer->print(std::string(300000, 'x'));
    } catch (const RunInterrupted& interrupted) {
        ended = interrupted.signalNumber();
    }
    const auto waited = std::chrono::steady_clock::now() - started;
    ::DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
    ::SetEnvironmentVariableW(L"OSV_TEST_NEVER_READ", nullptr);
    EXPECT_EQ(ended, 2);
    EXPECT_LT(waited, std::chrono::seconds(30));
}

// Text to the user: whole UTF-8 sequences only go out, and a file or a pipe gets the text in
// the console's code page, as `more`, `find` and `type` read it.
TEST(WindowsUserText, SplitSequencesWaitAndRedirectedTextIsInTheConsolesCodePage) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"abc", 3}, {"gi\xC3\xA0", 4}, {"gi\xC3", 2}, {"\xE2\x96", 0}, {"x\xE2\x96\x93", 4}, {"\xF0\x9F\x98", 0}, {"", 0},
    };
    for (const auto& [text, whole] : cases) EXPECT_EQ(windows::wholeUtf8Prefix(text), whole) << text;

    testing::TemporaryDirectory home;
    const fs::path file = home.path() / "uscita.txt";
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(windows::isConsole(handle));
    windows::writeUserText(handle, "PRNQUOTE \xC3\xA8 gi\xC3\xA0 in uso\r\n");
    ::CloseHandle(handle);
    const unsigned codePage = windows::userTextCodePage();
    EXPECT_EQ(contentsOf(file), windows::inCodePage("PRNQUOTE \xC3\xA8 gi\xC3\xA0 in uso\r\n", codePage));

    // The code pages of an Italian console: è and à as their one byte, € as 850 lacks it.
    EXPECT_EQ(windows::inCodePage("\xC3\xA8 gi\xC3\xA0", 850), "\x8A gi\x85");
    EXPECT_EQ(windows::inCodePage("\xC3\xA8 gi\xC3\xA0", 437), "\x8A gi\x85");
    EXPECT_EQ(windows::inCodePage("10 \xE2\x82\xAC", 850), "10 ?");
    EXPECT_EQ(windows::inCodePage("gi\xC3\xA0", CP_UTF8), "gi\xC3\xA0");

    // Through a pipe, as `osvdata show ... | more` reads it.
    HANDLE reading = nullptr, writing = nullptr;
    ASSERT_TRUE(::CreatePipe(&reading, &writing, nullptr, 0));
    EXPECT_FALSE(windows::isConsole(writing));
    windows::writeUserText(writing, "et\xC3\xA0\n");
    ::CloseHandle(writing);
    char piped[16] = {};
    DWORD got = 0;
    ::ReadFile(reading, piped, sizeof piped, &got, nullptr);
    ::CloseHandle(reading);
    EXPECT_EQ(std::string(piped, got), windows::inCodePage("et\xC3\xA0\r\n", codePage));
}

// Runs a program beside this test program with its output into a file; its exit status.
DWORD runBeside(const std::wstring& program, const std::wstring& arguments, const fs::path& output) {
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path file = fs::path(self).parent_path() / program;
    if (!fs::exists(file)) {
        ADD_FAILURE() << file.string() << " is not built";
        return 255;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = ::CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::wstring line = L"\"" + file.wstring() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    DWORD status = 255;
    if (::CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, 60000);
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::CloseHandle(out);
    return status;
}

// osvdata offers only what this build does (no PDF drawing here); its text redirected to a
// file is in the console's code page, its CSV on standard output UTF-8 with its mark.
TEST(WindowsDataTool, UsageListsOnlyWhatThisBuildDoes) {
    testing::TemporaryDirectory scratch;
    const fs::path out = scratch.path() / "uscita.txt";
    ASSERT_EQ(runBeside(L"osvdata.exe", L"/?", out), 0u);
    const std::string usage = contentsOf(out);
    EXPECT_EQ(usage.find("osvdata pdf"), std::string::npos) << usage;
    const std::string already = windows::inCodePage("gi\xC3\xA0", windows::userTextCodePage());
    for (const std::string told : {"osvdata show", "osvdata csv", "osvdata demo", "(stampa.prn)", "LEGGIMI.txt"})
        EXPECT_NE(usage.find(told), std::string::npos) << told << " missing from:\n" << usage;
    EXPECT_NE(usage.find(already), std::string::npos) << usage;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        EXPECT_LE(line.size(), 81u) << line;  // and its CR
    }

    ASSERT_EQ(runBeside(L"osvdata.exe", L"demo \"" + (scratch.path() / L"dati").wstring() + L"\"", out), 0u);
    ASSERT_EQ(runBeside(L"osvdata.exe", L"csv \"" + (scratch.path() / L"dati\\2025.osv\\versamen.arc").wstring() + L"\"", out),
              0u);
    const std::string csv = contentsOf(out);
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF\"N. record\";")) << csv.substr(0, 40);
    EXPECT_NE(csv.find("et\xC3\xA0"), std::string::npos) << "the CSV stays UTF-8";
    EXPECT_EQ(csv.find("\r\r\n"), std::string::npos) << "row ends kept as written";

    // A path typed with forward slashes is named with backslashes, as Windows writes it.
    EXPECT_EQ(runBeside(L"osvdata.exe", L"show \"" + scratch.path().wstring() + L"/dati/2025.osv/NESSUNO.ARC\"", out), 2u);
    EXPECT_NE(contentsOf(out).find("\\dati\\2025.osv\\NESSUNO.ARC"), std::string::npos) << contentsOf(out);
    EXPECT_EQ(contentsOf(out).find('/'), std::string::npos) << contentsOf(out);

    std::ofstream(scratch.path() / "stampa.prn", std::ios::binary) << "\x1b@RIGA\r\n\x0c";
    EXPECT_EQ(runBeside(L"osvdata.exe", L"pdf \"" + (scratch.path() / "stampa.prn").wstring() + L"\" \"" +
                                            (scratch.path() / "stampe.pdf").wstring() + L"\"",
                        out),
              2u);
    EXPECT_EQ(contentsOf(out), "osvdata: il comando pdf non c'" + windows::inCodePage("\xC3\xA8", windows::userTextCodePage()) +
                                   " in questa versione\r\n\r\n" + usage)
        << "pdf is refused as a command this build does not have";
    EXPECT_FALSE(fs::exists(scratch.path() / "stampe.pdf"));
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

// A tool reading a named pipe (a program's, nobody writing) never waits on it: it is refused
// at once, by what it is. (Devices: InputFile.* in the shared platform tests, with NUL.)
TEST(WindowsInputFile, APipeIsRefusedWithoutWaiting) {
    const std::wstring pipeName = L"\\\\.\\pipe\\osv-input-test-" + std::to_wstring(::GetCurrentProcessId());
    HANDLE server = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const struct {
        std::filesystem::path path;
        const char* detail;
    } cases[] = {
        {pipeName, "\xC3\xA8 una FIFO (un canale tra programmi), non un file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        try {
            InputFile file(c.path);
            ADD_FAILURE() << "opened";
        } catch (const OsError& error) {
            EXPECT_EQ(error.number(), errorNumber::pathFileAccessError);
            EXPECT_EQ(error.detail().rfind(c.detail, 0), 0u) << error.detail();
        }
    }
    ::CloseHandle(server);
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
    EXPECT_TRUE(fs::equivalent(beside->parent_path(), ownProgramFolder()));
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
