// The Windows writers over a stand-in for closing and flushing that fail on request, as a
// network share or a quota may fail them after every write went well: each failure is
// reported with its number, and nothing half written is left as if it were whole. The
// stand-in takes the place of the side's own calls, so the test is linked with the writers'
// code and the real system beneath them, those calls alone replaced.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

#include "platform/command_interpreter.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_file.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/written_file_calls.h"
#include "testing/files.h"

namespace osv::writtenFileCalls {

namespace {

// What the next calls are to fail with (0: they do what the system does), and how many failed.
struct Requests {
    DWORD closeError = 0;
    DWORD flushError = 0;
    int failed = 0;
};

Requests& requests() {
    static Requests pending;
    return pending;
}

bool failClose() {
    if (requests().closeError == 0) return false;
    ++requests().failed;
    ::SetLastError(requests().closeError);
    return true;
}

}  // namespace

bool closeHandle(void* handle) {
    const bool closed = ::CloseHandle(handle) != 0;  // released whatever the answer
    return failClose() ? false : closed;
}

bool flush(void* handle) {
    if (requests().flushError == 0) return ::FlushFileBuffers(handle) != 0;
    ++requests().failed;
    ::SetLastError(requests().flushError);
    return false;
}

int closeDescriptor(int fd) {
    const int closed = ::_close(fd);
    return failClose() ? -1 : closed;
}

}  // namespace osv::writtenFileCalls

namespace osv {
namespace {

namespace fs = std::filesystem;
using writtenFileCalls::requests;

// For the length of one case: closing (or flushing) fails with this error.
class Failing {
public:
    static Failing close(DWORD error) { return Failing(error, 0); }
    static Failing flush(DWORD error) { return Failing(0, error); }
    ~Failing() { requests() = {}; }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
    Failing(Failing&&) = default;
    // Whether the stand-in was asked at all: a case that never reaches the call proves nothing.
    bool reached() const { return requests().failed > 0; }

private:
    Failing(DWORD closeError, DWORD flushError) { requests() = {closeError, flushError, 0}; }
};

OsError failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OsError& error) {
        return error;
    }
    return OsError(0, "riuscito");
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A full disk is "Disco pieno", anything else an I/O error.
struct Cause {
    DWORD error;
    int number;
};
constexpr Cause causes[] = {
    {ERROR_HANDLE_DISK_FULL, errorNumber::diskFull},
    {ERROR_ACCESS_DENIED, errorNumber::deviceIoError},
};

// The print file and a device: the bytes went out, the close says they did not all arrive.
TEST(WindowsCloseFailure, APrintOutWhoseTargetFailsToCloseIsNotPrinted) {
    testing::TemporaryDirectory home;
    for (const fs::path& target : {home.path() / "stampa.prn", fs::path("NUL")}) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(target.string() + " " + std::to_string(cause.error));
            const Failing failing = Failing::close(cause.error);
            const OsError failed = failureOf([&] { makeFilePrinter(target)->print("\x1b@LETTERA\x0c"); });
            EXPECT_TRUE(failing.reached());
            EXPECT_EQ(failed.number(), cause.number);
            EXPECT_NE(failed.detail().find("Stampa non riuscita: "), std::string::npos) << failed.detail();
            EXPECT_NE(failed.detail().find(windows::systemErrorText(cause.error)), std::string::npos) << failed.detail();
        }
    }
}

// A new file for each print-out: one whose close fails is removed.
TEST(WindowsCloseFailure, ANewFileThatFailsToCloseIsRemoved) {
    testing::TemporaryDirectory home;
    const fs::path folder = home.path() / "stampe";
    auto printer = makeNewFilePrinter(folder, "stampa", ".txt");
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.error);
        const Failing failing = Failing::close(cause.error);
        EXPECT_NE(failureOf([&] { printer->print("prima"); }).number(), 0);
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{});
    }
    printer->print("prima");
    ASSERT_EQ(namesIn(folder).size(), 1u);
    EXPECT_EQ(contentsOf(folder / namesIn(folder)[0]), "prima");
}

// A file written beside and renamed into place: when the bytes cannot be flushed to the disk
// or the close fails, the target keeps what it held and nothing is left beside it.
TEST(WindowsCloseFailure, AFileWrittenBesideIsNotRenamedWhenFlushOrCloseFails) {
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table, std::ios::binary) << "prima";
    for (const bool flush : {true, false}) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(std::string(flush ? "flush " : "close ") + std::to_string(cause.error));
            const Failing failing = flush ? Failing::flush(cause.error) : Failing::close(cause.error);
            const OsError failed = failureOf([&] { writeBesideAndRename(table, "seconda"); });
            EXPECT_TRUE(failing.reached());
            EXPECT_EQ(failed.number(), cause.number);
            EXPECT_NE(failed.detail().find("tabella.csv"), std::string::npos) << failed.detail();
            EXPECT_EQ(contentsOf(table), "prima");
            EXPECT_EQ(namesIn(home.path()), std::vector<std::string>{"tabella.csv"});
        }
    }
    writeBesideAndRename(table, "seconda");
    EXPECT_EQ(contentsOf(table), "seconda");
}

// A listing redirected into a file: a failed close is the command's failure.
TEST(WindowsCloseFailure, ARedirectedListingWhoseFileFailsToCloseFails) {
    testing::TemporaryDirectory home;
    fs::create_directory(home.path() / "2024.osv");
    Directory directory(home.path());
    CommandInterpreter interpreter(directory);
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.error);
        const Failing failing = Failing::close(cause.error);
        EXPECT_EQ(interpreter.run("dir *.osv > lista.txt"), 1);
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(interpreter.lastMessage(), OsError(cause.number).what());
    }
    EXPECT_EQ(interpreter.run("dir *.osv > lista.txt"), 0);
    EXPECT_NE(contentsOf(home.path() / "lista.txt").find("2024"), std::string::npos);
}

}  // namespace
}  // namespace osv
