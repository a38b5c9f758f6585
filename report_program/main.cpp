// PRNQUOTE on the real terminal.

#include <iostream>

#include "platform/command_line.h"
#include "platform/posix/full_screen_program.h"
#include "report_program/report_program.h"
#include "report_program/report_texts.h"

int main(int argc, char** argv) {
    // A status here means the command line was answered without the full screen. main returns it
    // at once.
    if (auto status = osv::answerCommandLine("prnquote", osv::reportText::usage, argc, argv, std::cout, std::cerr))
        return *status;
    return osv::runFullScreenProgram([](osv::Platform& platform, std::string& farewell) {
        osv::ReportProgram program(platform);
        const int status = program.run();
        // The farewell text is read once run returns and is handed back through the reference.
        farewell = program.farewell();
        return status;
    });
}
