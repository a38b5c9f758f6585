#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/printer.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int printError(Printer& printer, std::string_view job) {
    try {
        printer.print(job);
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

// Print-outs hold ESC/P codes, NULs and code page 437 bytes: they must arrive untouched.
constexpr char jobBytes[] = "\x1b@\x1bx\x01" "Spett.le Segreteria\r\n\x0c\x00\xda\xc4\xbf";
const std::string job(jobBytes, sizeof jobBytes - 1);

TEST(Printer, WithoutSettingAppendsToTheFileInTheSuiteHome) {
    testing::TemporaryDirectory home;
    auto printer = makePrinter("", home.path());
    printer->print(job);
    printer->print("second");
    EXPECT_EQ(contentsOf(home.path() / defaultPrintFileName), job + "second");
}

TEST(Printer, RelativeAndAbsolutePaths) {
    testing::TemporaryDirectory home;
    testing::TemporaryDirectory elsewhere;
    auto relative = makePrinter("stampa.txt", home.path());
    relative->print(job);
    EXPECT_EQ(contentsOf(home.path() / "stampa.txt"), job);
    auto absolute = makePrinter((elsewhere.path() / "lpt").string(), home.path());
    absolute->print(job);
    EXPECT_EQ(contentsOf(elsewhere.path() / "lpt"), job);
}

TEST(Printer, CommandReceivesThePrintOutOnItsInput) {
    testing::TemporaryDirectory home;
    const fs::path out = home.path() / "spooled";
    auto printer = makePrinter("|cat > '" + out.string() + "'", home.path());
    printer->print(job);
    EXPECT_EQ(contentsOf(out), job);
}

TEST(Printer, FailuresAreDeviceErrors) {
    testing::TemporaryDirectory home;
    auto failingCommand = makePrinter("|exit 3", home.path());
    EXPECT_EQ(printError(*failingCommand, job), errorNumber::deviceIoError);
    auto missingCommand = makePrinter("|/nonexistent/spooler", home.path());
    EXPECT_EQ(printError(*missingCommand, job), errorNumber::deviceIoError);
    // A command that ends well without reading it all: the print-out did not get through.
    auto closedEarly = makePrinter("|exec 0<&-", home.path());
    EXPECT_EQ(printError(*closedEarly, std::string(1 << 20, 'x')), errorNumber::deviceIoError);
    auto noDirectory = makePrinter((home.path() / "missing" / "lpt").string(), home.path());
    EXPECT_EQ(printError(*noDirectory, job), errorNumber::deviceIoError);
    auto aDirectory = makePrinter(home.path().string(), home.path());
    EXPECT_EQ(printError(*aDirectory, job), errorNumber::deviceIoError);
}

}  // namespace
}  // namespace osv
