// What the POSIX side adds to the printer setting: the default print file's name, and no
// sinks of its own beyond a file and a command.

#include "platform/printer.h"

namespace osv {

const char* const defaultPrintFileName = "lpt1.prn";

std::unique_ptr<Printer> makeSystemPrinter(const std::string&, const std::filesystem::path&, const PrintTargetOptions&) {
    return nullptr;
}

}  // namespace osv
