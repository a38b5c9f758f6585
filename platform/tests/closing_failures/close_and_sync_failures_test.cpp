// The writers over a stand-in for close and fsync that fail on request, as a network file
// system or a quota may fail them after every write went well: each failure is reported with
// its number and its cause, and nothing half written is left as if it were whole. The stand-in
// takes the place of the system's own two calls, so the test is linked with the writers' code
// and the real system beneath them, those two calls alone replaced.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_file.h"
#include "platform/output_policy.h"
#include "platform/posix/written_file_calls.h"
#include "platform/printer.h"
#include "testing/files.h"

namespace osv::writtenFileCalls {

namespace {

// What the next calls are to fail with (0: they do what the system does), and how many failed.
struct Requests {
    int closeError = 0;
    int syncError = 0;
    int failed = 0;
};

Requests& requests() {
    static Requests pending;
    return pending;
}

}  // namespace

int close(int fd) {
    const int got = ::close(fd);  // released whatever the answer, as the system does
    if (requests().closeError == 0) return got;
    ++requests().failed;
    errno = requests().closeError;
    return -1;
}

int sync(int fd) {
    if (requests().syncError == 0) return ::fsync(fd);
    ++requests().failed;
    errno = requests().syncError;
    return -1;
}

}  // namespace osv::writtenFileCalls

namespace osv {
namespace {

namespace fs = std::filesystem;
using writtenFileCalls::requests;

// For the length of one case: close (or fsync) fails with this error.
class Failing {
public:
    static Failing close(int error) { return Failing(error, 0); }
    static Failing sync(int error) { return Failing(0, error); }
    ~Failing() { requests() = {}; }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
    Failing(Failing&&) = default;
    // Whether the stand-in was asked at all: a case that never reaches the call proves nothing.
    bool reached() const { return requests().failed > 0; }

private:
    Failing(int closeError, int syncError) { requests() = {closeError, syncError, 0}; }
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

// How each error reads: a full disk or a quota is "Disco pieno", anything else an I/O error.
struct Cause {
    int error;
    int number;
    const char* words;
};
constexpr Cause causes[] = {
    {EIO, errorNumber::deviceIoError, "errore di lettura o scrittura sulla periferica"},
    {EDQUOT, errorNumber::diskFull, "spazio esaurito sul disco"},
    {ENOSPC, errorNumber::diskFull, "spazio esaurito sul disco"},
};

// The print file and a device: the bytes went out, the close says they did not all arrive.
TEST(CloseFailure, APrintOutWhoseTargetFailsToCloseIsNotPrinted) {
    testing::TemporaryDirectory home;
    for (const fs::path& target : {home.path() / "lpt1.prn", fs::path("/dev/null")}) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(target.string() + " " + std::to_string(cause.error));
            const Failing failing = Failing::close(cause.error);
            const OsError failed = failureOf([&] { makeFilePrinter(target)->print("\x1b@LETTERA\x0c"); });
            EXPECT_TRUE(failing.reached());
            EXPECT_EQ(failed.number(), cause.number);
            EXPECT_NE(failed.detail().find("Stampa non riuscita: "), std::string::npos) << failed.detail();
            EXPECT_NE(failed.detail().find(target.string()), std::string::npos) << failed.detail();
            EXPECT_NE(failed.detail().find(cause.words), std::string::npos) << failed.detail();
        }
    }
}

// A new file for each print-out (the PDF folder's sink): one whose close fails is removed, so
// no letter that may have lost its end lies in the folder as if it were whole.
TEST(CloseFailure, ANewFileThatFailsToCloseIsRemoved) {
    testing::TemporaryDirectory home;
    const fs::path folder = home.path() / "stampe";
    auto printer = makeNewFilePrinter(folder, "stampa", ".pdf");
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.error);
        const Failing failing = Failing::close(cause.error);
        const OsError failed = failureOf([&] { printer->print("%PDF-1.4 ..."); });
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(failed.number(), cause.number);
        EXPECT_NE(failed.detail().find(cause.words), std::string::npos) << failed.detail();
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{});
    }
    printer->print("%PDF-1.4 ...");
    ASSERT_EQ(namesIn(folder).size(), 1u);
    EXPECT_EQ(testing::readBytes(folder / namesIn(folder)[0]), "%PDF-1.4 ...");
}

// A file written beside and renamed into place: when the bytes cannot be made sure on the disk
// (fsync) or the close fails, the target keeps what it held and nothing is left beside it.
TEST(CloseFailure, AFileWrittenBesideIsNotRenamedWhenSyncOrCloseFails) {
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table) << "prima";
    const struct {
        const char* what;
        bool sync;
    } calls[] = {{"fsync", true}, {"close", false}};
    for (const auto& call : calls) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(std::string(call.what) + " " + std::to_string(cause.error));
            const Failing failing = call.sync ? Failing::sync(cause.error) : Failing::close(cause.error);
            const OsError failed = failureOf([&] {
                BesideOutput output(table);
                output.write("seconda");
                output.commit();
            });
            EXPECT_TRUE(failing.reached());
            EXPECT_EQ(failed.number(), cause.number);
            EXPECT_NE(failed.detail().find(table.string()), std::string::npos) << failed.detail();
            EXPECT_NE(failed.detail().find(cause.words), std::string::npos) << failed.detail();
            EXPECT_EQ(testing::readBytes(table), "prima");
            EXPECT_EQ(namesIn(home.path()), std::vector<std::string>{"tabella.csv"});
        }
    }
    // The same writer, the calls working, replaces the file.
    writeBesideAndRename(table, "seconda");
    EXPECT_EQ(testing::readBytes(table), "seconda");
}

// A listing redirected into a file: a failed close is the command's failure, said as the old
// interpreter said a write error, never a listing reported made.
TEST(CloseFailure, ARedirectedListingWhoseFileFailsToCloseFails) {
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
    EXPECT_NE(testing::readBytes(home.path() / "lista.txt").find("2024"), std::string::npos);

    // And the file itself, for the other writers of a redirected output.
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.error);
        OutputFile output(home.path() / "uscita.txt", OutputFile::Mode::replace);
        output.write("riga\r\n");
        const Failing failing = Failing::close(cause.error);
        const OsError failed = failureOf([&] { output.close(); });
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(failed.number(), cause.number);
        EXPECT_NE(failed.detail().find("uscita.txt"), std::string::npos) << failed.detail();
    }
}

}  // namespace
}  // namespace osv
