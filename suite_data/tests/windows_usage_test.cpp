// The usage lines on Windows: the platform side's printer forms and the guide beside the programs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/command_line.h"
#include "suite_data/suite_command_line.h"

namespace osv {
namespace {

TEST(WindowsUsage, HelpNamesWindowsOwnFormsAndGuide) {
    const char* arguments[] = {"prnquote", "--help"};
    std::ostringstream out, error;
    ASSERT_EQ(answerCommandLine("prnquote", "DESCRIZIONE\n", 2, arguments, out, error), 0);
    const std::string help = out.str();
    for (const char* told : {"stampa.prn", "printer:NOME", "pagine:NOME", "pdf:CARTELLA", "^|comando", "LEGGIMI.txt", "GUIDA"})
        EXPECT_NE(help.find(told), std::string::npos) << told << " missing from:\n" << help;
    for (const char* linux : {"lpt1.prn", "|lp", "pdf|", "/usr/share", "man ", "'|comando'"})
        EXPECT_EQ(help.find(linux), std::string::npos) << linux << " in:\n" << help;
    // Asked as Windows programs are asked.
    const char* slash[] = {"prnquote", "/?"};
    std::ostringstream slashOut, slashError;
    ASSERT_EQ(answerCommandLine("prnquote", "DESCRIZIONE\n", 2, slash, slashOut, slashError), 0);
    EXPECT_EQ(slashOut.str(), help);
    EXPECT_EQ(std::string(anotherWindow), "un'altra finestra");
}

}  // namespace
}  // namespace osv
