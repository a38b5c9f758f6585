#include "platform/printer.h"

#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/document_viewer.h"
#include "platform/environment.h"
#include "platform/os_error.h"
#include "platform/shown_name.h"
#include "platform/user_settings.h"
#include "printout/pdf_renderer.h"

namespace osv {

namespace {


// Draws each print-out as pages and hands the PDF to a raw sink; a print-out that cannot be
// drawn fails as the printer would.
class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::unique_ptr<Printer> sink) : sink_(std::move(sink)) {}
    void print(std::string_view job) override { print(job, PrintoutInfo{}); }
    void print(std::string_view job, const PrintoutInfo& info) override {
        std::string pdf;
        try {
            pdf = printout::printoutToPdf(job, {info.title, info.author, info.creator});
        } catch (const std::exception&) {
            throw OsError(errorNumber::deviceIoError);
        }
        sink_->print(pdf, info);
    }

private:
    std::unique_ptr<Printer> sink_;
};

class RefusingPrinter : public Printer {
public:
    RefusingPrinter(int number, std::string detail) : number_(number), detail_(std::move(detail)) {}
    void print(std::string_view) override { throw OsError(number_, detail_); }

private:
    int number_;
    std::string detail_;
};

}  // namespace

std::unique_ptr<Printer> makePdfDrawingPrinter(std::unique_ptr<Printer> sink) {
    return std::make_unique<PdfPrinter>(std::move(sink));
}

std::unique_ptr<Printer> makeRefusingPrinter(int number, std::string detail) {
    return std::make_unique<RefusingPrinter>(number, std::move(detail));
}

std::string dataFilePrinterRefusal(const std::string& fileName, const OutputPolicy& policy) {
    return "Stampa rifiutata: OSV_PRINTER indica " + shownName(fileName) + ", " + policy.protectedKind() +
           "; non \xC3\xA8 stato scritto niente.";
}

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     const PrintTargetOptions& options) {
    const PrintTarget target = readPrinterSetting(setting, defaultPrintFileName, systemHasPrinterQueues);
    const bool toFile = target.form == PrintTarget::Form::file || target.form == PrintTarget::Form::device;
    // A data file copied from DOS may stand in upper case beside a lower-case setting: the
    // name alone decides, whether or not the file exists. A PDF folder is made where missing,
    // so none of its steps may take a data file's name either: a folder named as a data file,
    // beside that file copied in upper case, would be found in its place by every later run.
    if (toFile && options.policy.protects(target.path)) {
        return makeRefusingPrinter(errorNumber::pathFileAccessError,
                                   dataFilePrinterRefusal(target.path.filename().string(), options.policy));
    }
    if (target.form == PrintTarget::Form::pdfFolder) {
        for (const auto& step : target.path.relative_path())
            if (options.policy.protects(step))
                return makeRefusingPrinter(errorNumber::pathFileAccessError, dataFilePrinterRefusal(step.string(), options.policy));
    }
    return makeSink(target, suiteHome, options);
}

std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     std::chrono::milliseconds notReadyLimit) {
    PrintTargetOptions options;
    options.notReadyLimit = notReadyLimit;
    return makePrinter(setting, suiteHome, options);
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

std::string settingsPrinterRefusal(const std::string& problem) {
    return "Stampa rifiutata: il file delle impostazioni " + problem + "; non \xC3\xA8 stato scritto niente.";
}

std::unique_ptr<Printer> printerFromSettings(const std::filesystem::path& suiteHome, const OutputPolicy& policy,
                                             PrintWaitWatch* watch) {
    const std::optional<std::string> destination = environmentValue(printerSettingName);
    const std::optional<std::string> wait = environmentValue(printerTimeoutSettingName);
    PrintTargetOptions options;
    options.policy = policy;
    options.watch = watch;
    options.notReadyLimit = printerTimeoutFromSetting(wait ? wait->c_str() : nullptr);
    // The environment wins (scripts and tests set it); the user's file says the rest.
    SettingsRead settings;
    if (!destination || !wait) settings = readUserSettings();
    if (!destination) {
        // A file that cannot be understood never sends a letter somewhere else.
        if (settings.problem)
            return makeRefusingPrinter(errorNumber::pathFileAccessError, settingsPrinterRefusal(*settings.problem));
        if (!wait && settings.values.printerWait) options.notReadyLimit = *settings.values.printerWait;
        if (settings.values.openPdf.value_or(false)) options.viewer = &desktopViewer();
        return makePrinter(settings.values.printerDestination.value_or(""), suiteHome, options);
    }
    if (!wait && !settings.problem && settings.values.printerWait) options.notReadyLimit = *settings.values.printerWait;
    return makePrinter(*destination, suiteHome, options);
}

}  // namespace osv
