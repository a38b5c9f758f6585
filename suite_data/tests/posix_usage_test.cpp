// The usage lines of POSIX systems: the platform side's spooler forms and the installed guide.

#include <gtest/gtest.h>

#include <string>

#include "platform/command_line.h"
#include "suite_data/suite_command_line.h"

namespace osv {
namespace {

TEST(PosixUsage, NamesTheSpoolerFormsAndTheInstalledGuide) {
    for (const char* told : {"lpt1.prn", "|lp -o raw", "pdf|lp", "pdf:CARTELLA"})
        EXPECT_NE(printingUsage.find(told), std::string_view::npos) << told << " missing from:\n" << printingUsage;
    for (const char* told : {"GUIDA.md", "man selarchi", "/usr/share/doc"})
        EXPECT_NE(guideUsage.find(told), std::string_view::npos) << told << " missing from:\n" << guideUsage;
    // Not the English README: the treasurer reads Italian.
    EXPECT_EQ(guideUsage.find("README"), std::string_view::npos) << guideUsage;
}

}  // namespace
}  // namespace osv
