#include "platform/printer.h"

#include <cstdlib>

namespace osv {

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome) {
    if (setting.empty()) return makeFilePrinter(suiteHome / defaultPrintFileName);
    if (setting.front() == '|') return makeCommandPrinter(setting.substr(1));
    if (auto printer = makeSystemPrinter(setting)) return printer;
    std::filesystem::path target(setting);
    if (target.is_relative()) target = suiteHome / target;
    return makeFilePrinter(std::move(target));
}

std::unique_ptr<Printer> printerFromEnvironment(const std::filesystem::path& suiteHome) {
    const char* value = std::getenv(printerSettingName);
    return makePrinter(value ? value : "", suiteHome);
}

}  // namespace osv
