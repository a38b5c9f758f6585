// The printer setting's PDF forms: each print-out drawn as pages, then written as a new file or
// piped into a command.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <vector>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/printer.h"
#include "printout/testing/pdf_tools.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

const std::string letter = "\x1b@\x0fSPETT.LE\r\nSEGRETERIA GENERALE O.S.V.\r\n\x0c";

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

int printError(Printer& printer, std::string_view job) {
    try {
        printer.print(job);
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

TEST(PdfPrinter, DirectoryGetsANewFileForEachPrintOut) {
    testing::TemporaryDirectory home;
    const fs::path folder = home.path() / "stampe" / "2024";  // made, parents and all
    auto printer = makePrinter("pdf:stampe/2024", home.path());
    printer->print(letter);
    printer->print(letter);
    const auto files = filesIn(folder);
    ASSERT_EQ(files.size(), 2u);
    const std::regex name(R"(stampa-\d{4}-\d\d-\d\d-\d{6}(-2)?\.pdf)");
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(std::regex_match(file.filename().string(), name));
        EXPECT_EQ(testing::readBytes(file).substr(0, 5), "%PDF-");
        if (testing::pdfToolsAvailable()) {
            EXPECT_NE(testing::pdfText(file).find("SEGRETERIA GENERALE O.S.V."), std::string::npos);
        }
    }
    // The empty folder is the suite home itself.
    makePrinter("pdf:", home.path())->print(letter);
    EXPECT_EQ(filesIn(home.path()).size(), 2u);  // the new file beside stampe/
}

TEST(PdfPrinter, CommandReceivesThePdf) {
    testing::TemporaryDirectory home;
    const fs::path out = home.path() / "spooled.pdf";
    makePrinter("pdf|cat > '" + out.string() + "'", home.path())->print(letter);
    EXPECT_EQ(testing::readBytes(out).substr(0, 5), "%PDF-");
    if (testing::pdfToolsAvailable()) {
        EXPECT_NE(testing::pdfText(out).find("SPETT.LE"), std::string::npos);
    }
}

TEST(PdfPrinter, FailuresAreDeviceErrorsAndLeaveNothing) {
    testing::TemporaryDirectory home;
    testing::writeBytes(home.path() / "occupied", "a file where the folder would be");
    auto blocked = makePrinter("pdf:occupied/stampe", home.path());
    EXPECT_EQ(printError(*blocked, letter), errorNumber::deviceIoError);
    auto failingCommand = makePrinter("pdf|exit 3", home.path());
    EXPECT_EQ(printError(*failingCommand, letter), errorNumber::deviceIoError);
    EXPECT_EQ(filesIn(home.path()), std::vector<fs::path>{home.path() / "occupied"});
}

// A print-out that says what it is gets it in its PDF and in its file's name, which never
// leaves the folder whatever the hint holds.
TEST(PdfPrinter, ThePdfAndItsNameSayWhatThePrintOutIs) {
    testing::TemporaryDirectory home;
    auto printer = makePrinter("pdf:stampe", home.path());
    PrintoutInfo info{"Versamento quote sociali anno 2024 - \xC3\xA8", "SEZIONE DI PESCARA", "O.S.V. 1.4", " 2024-id07"};
    printer->print(letter, info);
    info.fileNameHint = "../../2024 id/07";
    printer->print(letter, info);
    printer->print(letter);  // nothing said: the plain name
    // Each name once, in the folder: the said one, the hostile one made plain, the bare one.
    const std::regex stamp(R"((stampa|stampa-2024-id07|stampa-2024-id-07)-\d{4}-\d\d-\d\d-\d{6}\.pdf)");
    std::map<std::string, fs::path> byPrefix;
    for (const auto& file : filesIn(home.path() / "stampe")) {
        std::smatch match;
        const std::string name = file.filename().string();
        ASSERT_TRUE(std::regex_match(name, match, stamp)) << name;
        byPrefix[match[1]] = file;
    }
    ASSERT_EQ(byPrefix.size(), 3u);
    if (!testing::pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils not installed: metadata not read back";
    const fs::path said = byPrefix["stampa-2024-id07"];
    EXPECT_EQ(testing::pdfInfoField(said, "Title"), "Versamento quote sociali anno 2024 - \xC3\xA8");
    EXPECT_EQ(testing::pdfInfoField(said, "Author"), "SEZIONE DI PESCARA");
    EXPECT_EQ(testing::pdfInfoField(said, "Creator"), "O.S.V. 1.4");
    EXPECT_EQ(testing::pdfInfoField(byPrefix["stampa"], "Title"), "");
}

TEST(PdfPrinter, FileNameHintsKeepLettersAndDigitsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "stampa"},
        {" 2024-id07", "stampa-2024-id07"},
        {"../..//x y\\z", "stampa-x-y-z"},
        {"---", "stampa"},
        {std::string("a\0b\x1b" "c\xC3\xA8", 7), "stampa-a-b-c"},
        {std::string(100, '9'), "stampa-" + std::string(40, '9')},
    };
    for (const auto& [hint, prefix] : cases) EXPECT_EQ(printoutFilePrefix("stampa", hint), prefix) << hint;
}

// A PDF cut short by a file-size limit is removed: no broken print-out is left to be mailed.
TEST(PdfPrinter, APrintOutCutShortLeavesNoFile) {
    testing::TemporaryDirectory home;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(printError(*makePrinter("pdf:stampe", home.path()), letter));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), errorNumber::diskFull);
    ASSERT_TRUE(fs::is_directory(home.path() / "stampe"));
    EXPECT_EQ(filesIn(home.path() / "stampe"), std::vector<fs::path>{});
}

}  // namespace
}  // namespace osv
