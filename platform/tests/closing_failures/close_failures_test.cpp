// The writers over a stand-in for the side's close and flush calls that fail on request, as a
// network share, a network file system or a quota may fail them after every write went well:
// each failure is reported with its number and its cause, and nothing half written is left as
// if it were whole. The stand-in takes the place of the side's own calls, so the test is linked
// with the writers' code and the real system beneath them, those calls alone replaced. The
// same cases on every system.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_file.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/tests/closing_failures/stand_in.h"
#include "testing/files.h"

namespace osv::closingFailures {
namespace {

namespace fs = std::filesystem;

// For the length of one case: closing (or flushing) fails with the code.
class Failing {
public:
    static Failing close(unsigned long code) { return Failing(code, 0); }
    static Failing flush(unsigned long code) { return Failing(0, code); }
    ~Failing() { failCloses(0); }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
    // Whether the stand-in was asked at all: a case that never reaches the call proves nothing.
    bool reached() const { return failedCalls() > 0; }

private:
    Failing(unsigned long closeCode, unsigned long flushCode) {
        if (flushCode != 0)
            failFlushes(flushCode);
        else
            failCloses(closeCode);
    }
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

std::string expectedCause(const Cause& cause) { return std::to_string(cause.code) + ": " + cause.words; }

// The print file and a device: the bytes went out, the close says they did not all arrive.
TEST(CloseFailure, APrintOutWhoseTargetFailsToCloseIsNotPrinted) {
    testing::TemporaryDirectory home;
    for (const fs::path& target : {home.path() / "stampa.prn", device()}) {
        for (const auto& cause : causes()) {
            SCOPED_TRACE(target.string() + " " + expectedCause(cause));
            const Failing failing = Failing::close(cause.code);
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
    for (const auto& cause : causes()) {
        SCOPED_TRACE(expectedCause(cause));
        const Failing failing = Failing::close(cause.code);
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
// (fsync, FlushFileBuffers) or the close fails, the target keeps what it held and nothing is
// left beside it.
TEST(CloseFailure, AFileWrittenBesideIsNotRenamedWhenFlushOrCloseFails) {
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table, std::ios::binary) << "prima";
    for (const bool flush : {true, false}) {
        for (const auto& cause : causes()) {
            SCOPED_TRACE(std::string(flush ? "flush " : "close ") + expectedCause(cause));
            const Failing failing = flush ? Failing::flush(cause.code) : Failing::close(cause.code);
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
    for (const auto& cause : causes()) {
        SCOPED_TRACE(expectedCause(cause));
        const Failing failing = Failing::close(cause.code);
        EXPECT_EQ(interpreter.run("dir *.osv > lista.txt"), 1);
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(interpreter.lastMessage(), OsError(cause.number).what());
    }
    EXPECT_EQ(interpreter.run("dir *.osv > lista.txt"), 0);
    EXPECT_NE(testing::readBytes(home.path() / "lista.txt").find("2024"), std::string::npos);

    // And the file itself, for the other writers of a redirected output.
    for (const auto& cause : causes()) {
        SCOPED_TRACE(expectedCause(cause));
        OutputFile output(home.path() / "uscita.txt", OutputFile::Mode::replace);
        output.write("riga\r\n");
        const Failing failing = Failing::close(cause.code);
        const OsError failed = failureOf([&] { output.close(); });
        EXPECT_TRUE(failing.reached());
        EXPECT_EQ(failed.number(), cause.number);
        EXPECT_NE(failed.detail().find("uscita.txt"), std::string::npos) << failed.detail();
    }
}

}  // namespace
}  // namespace osv::closingFailures
