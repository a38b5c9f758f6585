#include "platform/printer.h"

#include <cstdlib>
#include <exception>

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

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome) {
    if (setting.empty()) return makeFilePrinter(suiteHome / defaultPrintFileName);
    if (setting.front() == '|') return makeCommandPrinter(setting.substr(1));
    if (setting.starts_with(pdfToDirectory))
        return std::make_unique<PdfPrinter>(makeNewFilePrinter(
            fromSuiteHome(setting.substr(pdfToDirectory.size()), suiteHome), pdfFilePrefix, pdfFileExtension));
    if (setting.starts_with(pdfToCommand))
        return std::make_unique<PdfPrinter>(makeCommandPrinter(setting.substr(pdfToCommand.size())));
    if (auto printer = makeSystemPrinter(setting)) return printer;
    return makeFilePrinter(fromSuiteHome(setting, suiteHome));
}

std::unique_ptr<Printer> printerFromEnvironment(const std::filesystem::path& suiteHome) {
    const char* value = std::getenv(printerSettingName);
    return makePrinter(value ? value : "", suiteHome);
}

}  // namespace osv
