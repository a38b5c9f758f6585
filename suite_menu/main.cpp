// menuosv: the suite's menu program, on the real terminal.

#include <iostream>

#include "platform/command_line.h"
#include "platform/posix/full_screen_program.h"
#include "suite_menu/menu_texts.h"
#include "suite_menu/suite_menu.h"

int main(int argc, char** argv) {
    if (auto status = osv::answerCommandLine("menuosv", osv::menuText::usage, argc, argv, std::cout, std::cerr))
        return *status;
    return osv::runFullScreenProgram([](osv::Platform& platform, std::string& farewell) {
        try {
            osv::SuiteMenu(platform).run();
            return 0;
        } catch (const osv::OsError& error) {
            farewell = "menuosv: " + std::to_string(error.number()) + " " + error.what();
            return 1;
        }
    });
}
