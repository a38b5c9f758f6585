// The sinks for each form of the printer setting on POSIX systems: files and devices, spooler
// commands, and the PDF forms drawn here. There are no printer queues of the system's own.

#include "platform/printer.h"

namespace osv {

const char* const defaultPrintFileName = "lpt1.prn";
const bool systemHasPrinterQueues = false;

namespace {

constexpr const char* pdfFilePrefix = "stampa";
constexpr const char* pdfFileExtension = ".pdf";

}  // namespace

std::unique_ptr<Printer> makeSink(const PrintTarget& target, const std::filesystem::path& suiteHome,
                                  const PrintTargetOptions& given) {
    PrintTargetOptions options = given;
    switch (target.form) {
        case PrintTarget::Form::command: return makeCommandPrinter(target.text, options);
        case PrintTarget::Form::pdfCommand: return makePdfDrawingPrinter(makeCommandPrinter(target.text, options));
        case PrintTarget::Form::pdfFolder:
            // In the suite home a link could have been planted among the data: never follow one
            // there. A folder of the user's own elsewhere is taken as it is.
            if (target.path.is_relative()) options.within = suiteHome;
            return makePdfDrawingPrinter(makeNewFilePrinter(target.path, pdfFilePrefix, pdfFileExtension, options));
        case PrintTarget::Form::file:
            options.within = suiteHome;
            options.followLinks = false;
            return makeFilePrinter(suiteHome / target.path, options);
        case PrintTarget::Form::device:
        case PrintTarget::Form::queue:
        case PrintTarget::Form::pages:
            // An absolute path of the user's own may well be a link to a device.
            break;
    }
    return makeFilePrinter(target.path, options);
}

}  // namespace osv
