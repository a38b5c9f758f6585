/*
 * Checks answerCommandLine against captured streams. With no arguments it leaves the program to
 * start and prints nothing. With --help or --version it prints to out only and returns 0. Every
 * other argument list is refused on error. The helper answer builds argv the way a shell would,
 * program name first, so each test lists only the arguments after it.
 */
#include "suite_data/suite_command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/printer.h"

namespace osv {
namespace {

// The three results of one call; an empty status means the program would go on to start.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string error;
};

// Putting "selarchi" in front makes argc count the program name, so {"--help"} becomes argc 2 with
// argv[1] "--help".
Answer answer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "selarchi");
    std::ostringstream out, error;
    Answer a;
    a.status = answerCommandLine("selarchi", "DESCRIZIONE DEL PROGRAMMA\n", static_cast<int>(arguments.size()),
                                 arguments.data(), out, error);
    a.out = out.str();
    a.error = error.str();
    return a;
}

TEST(CommandLine, NoArgumentsStartsTheProgram) {
    const Answer a = answer({});
    EXPECT_FALSE(a.status.has_value());
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.error, "");
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithZero) {
    const Answer help = answer({"--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.error, "");
    // rfind from position 0 can only match at the start, so this checks that the help begins with
    // the usage line followed by the description.
    EXPECT_EQ(help.out.rfind("Uso: selarchi [--help | --version]\n\nDESCRIZIONE DEL PROGRAMMA\n", 0), 0u) << help.out;
    for (const char* told : {"cartella dei dati", "OSV_PRINTER"})
        EXPECT_NE(help.out.find(told), std::string::npos) << told << " missing from:\n" << help.out;
    // The system's own lines: its printer forms with its default print file, and its guide.
    EXPECT_NE(help.out.find(printingUsage), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(guideUsage), std::string::npos) << help.out;
    // The platform's printing lines must name the default print file, so the help shows it too.
    EXPECT_NE(printingUsage.find(defaultPrintFileName), std::string_view::npos) << printingUsage;

    const Answer version = answer({"--version"});
    ASSERT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "selarchi (Gestione O.S.V.) " + std::string(suiteVersion) + "\n");
    EXPECT_EQ(version.error, "");
}

TEST(CommandLine, AnythingElseIsAUsageErrorOnOneLine) {
    // Each list fails for a different reason. {"--help", "--version"} and {"--version", "x"} give
    // argc 3 and fail both argc == 2 tests. "-h", "help" and "--HELP" fail the exact,
    // case-sensitive comparisons. The empty argument is still quoted, as "".
    const std::vector<std::vector<const char*>> refused = {
        {"-h"}, {"help"}, {"2025"}, {"--help", "--version"}, {"--version", "x"}, {""}, {"--HELP"}};
    for (const auto& arguments : refused) {
        const Answer a = answer(arguments);
        const std::string shown = arguments.front();
        EXPECT_EQ(a.status, usageErrorStatus) << shown;
        EXPECT_EQ(a.out, "") << shown;
        ASSERT_FALSE(a.error.empty()) << shown;
        // The first newline being the last byte means the refusal is exactly one line, ending in
        // its newline.
        EXPECT_EQ(a.error.find('\n'), a.error.size() - 1) << "not one line: " << a.error;
        EXPECT_NE(a.error.find("\"" + shown + "\""), std::string::npos) << a.error;
    }
}

}  // namespace
}  // namespace osv
