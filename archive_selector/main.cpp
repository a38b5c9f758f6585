// SELARCHI on the real terminal.

#include <iostream>

#include "archive_selector/archive_selector.h"
#include "archive_selector/selector_texts.h"
#include "platform/command_line.h"
#include "platform/posix/full_screen_program.h"

int main(int argc, char** argv) {
    if (auto status = osv::answerCommandLine("selarchi", osv::selectorText::usage, argc, argv, std::cout, std::cerr))
        return *status;
    return osv::runFullScreenProgram([](osv::Platform& platform, std::string& farewell) {
        osv::ArchiveSelector selector(platform);
        const int status = selector.run();
        farewell = selector.farewell();
        return status;
    });
}
