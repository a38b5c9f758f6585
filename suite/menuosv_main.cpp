// menuosv, the suite's menu, on the real screen and keyboard of the system the build is for.

#include <iostream>

#include "suite_data/suite_command_line.h"
#include "suite_menu/menu_texts.h"
#include "platform/user_text_streams.h"
#include "suite/suite_programs.h"
#include "suite_data/suite_names.h"

int main(int argc, char** argv) {
    const osv::UserTextStreams userText;
    if (auto status = osv::answerCommandLine(osv::programName::menu, osv::menuText::usage, argc, argv, std::cout, std::cerr)) return *status;
    return osv::startSuiteProgram(osv::programName::menu);
}
