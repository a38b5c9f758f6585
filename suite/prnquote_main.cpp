// PRNQUOTE on the real screen and keyboard of the system the build is for.

#include <iostream>

#include "report_program/report_texts.h"
#include "platform/user_text_streams.h"
#include "suite/suite_programs.h"
#include "suite_data/suite_command_line.h"
#include "suite_data/suite_names.h"

int main(int argc, char** argv) {
    const osv::UserTextStreams userText;
    if (auto status = osv::answerCommandLine(osv::programName::report, osv::reportText::usage, argc, argv, std::cout, std::cerr)) return *status;
    return osv::startSuiteProgram(osv::programName::report);
}
