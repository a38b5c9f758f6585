#include "platform/printer.h"

#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/os_error.h"
#include "platform/printout/pdf_renderer.h"

namespace osv {

namespace {

constexpr std::string_view pdfToDirectory = "pdf:";
constexpr std::string_view pdfToCommand = "pdf|";
constexpr const char* pdfFilePrefix = "stampa";
constexpr const char* pdfFileExtension = ".pdf";

// Draws each print-out as pages and hands the PDF to a raw sink; a print-out that cannot be
// drawn fails as the printer would.
class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::unique_ptr<Printer> sink) : sink_(std::move(sink)) {}
    void print(std::string_view job) override {
        std::string pdf;
        try {
            pdf = printout::printoutToPdf(job);
        } catch (const std::exception&) {
            throw OsError(errorNumber::deviceIoError);
        }
        sink_->print(pdf);
    }

private:
    std::unique_ptr<Printer> sink_;
};

std::filesystem::path fromSuiteHome(const std::string& path, const std::filesystem::path& suiteHome) {
    std::filesystem::path target(path);
    return target.is_relative() ? suiteHome / target : target;
}

}  // namespace

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     std::chrono::milliseconds notReadyLimit) {
    PrintTargetOptions options;
    options.notReadyLimit = notReadyLimit;
    if (!setting.empty() && setting.front() == '|') return makeCommandPrinter(setting.substr(1), options);
    if (auto printer = makeSystemPrinter(setting, suiteHome, options)) return printer;
    if (setting.starts_with(pdfToDirectory))
        return std::make_unique<PdfPrinter>(makeNewFilePrinter(
            fromSuiteHome(setting.substr(pdfToDirectory.size()), suiteHome), pdfFilePrefix, pdfFileExtension));
    if (setting.starts_with(pdfToCommand))
        return std::make_unique<PdfPrinter>(makeCommandPrinter(setting.substr(pdfToCommand.size()), options));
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
