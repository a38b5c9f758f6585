#include "platform/printer.h"

#include <cstdlib>
#include <string_view>

namespace osv {

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     std::chrono::milliseconds notReadyLimit) {
    PrintTargetOptions options;
    options.notReadyLimit = notReadyLimit;
    if (!setting.empty() && setting.front() == '|') return makeCommandPrinter(setting.substr(1), options);
    // In the suite home a link could have been planted among the data: never follow one there.
    // A path of the user's own outside it may well be a link to a device.
    std::filesystem::path target(setting.empty() ? defaultPrintFileName : setting);
    if (target.is_relative()) {
        target = suiteHome / target;
        options.followLinks = false;
    }
    return makeFilePrinter(std::move(target), options);
}

std::chrono::milliseconds printerTimeoutFromSetting(const char* setting) {
    if (!setting || !*setting) return defaultPrinterTimeout;
    long seconds = 0;
    for (const char* c = setting; *c; ++c) {
        if (*c < '0' || *c > '9' || seconds > 86400) return defaultPrinterTimeout;
        seconds = seconds * 10 + (*c - '0');
    }
    if (seconds < 1 || seconds > 86400) return defaultPrinterTimeout;
    return std::chrono::seconds(seconds);
}

std::unique_ptr<Printer> printerFromEnvironment(const std::filesystem::path& suiteHome) {
    const char* value = std::getenv(printerSettingName);
    return makePrinter(value ? value : "", suiteHome, printerTimeoutFromSetting(std::getenv(printerTimeoutSettingName)));
}

}  // namespace osv
