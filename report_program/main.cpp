// PRNQUOTE on the real terminal.

#include "platform/posix/full_screen_program.h"
#include "report_program/report_program.h"

int main() {
    return osv::runFullScreenProgram([](osv::Platform& platform, std::string& farewell) {
        osv::ReportProgram program(platform);
        const int status = program.run();
        farewell = program.farewell();
        return status;
    });
}
