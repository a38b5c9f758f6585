// SELARCHI on the real terminal.

#include "archive_selector/archive_selector.h"
#include "platform/posix/full_screen_program.h"

int main() {
    return osv::runFullScreenProgram([](osv::Platform& platform, std::string& farewell) {
        osv::ArchiveSelector selector(platform);
        const int status = selector.run();
        farewell = selector.farewell();
        return status;
    });
}
