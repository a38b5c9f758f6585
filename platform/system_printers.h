#pragma once
// The printers the system knows, listed by the print system itself, for the user to choose one
// by name; and the printer setting that sends print-outs to a chosen one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osv {

struct SystemPrinter {
    std::string name;         // the name the print system knows it by (UTF-8)
    std::string description;  // what the system says of it: model or driver (UTF-8; may be empty)
    // True: it takes the letter's own bytes (a dot-matrix ESC/P printer: a raw queue, or a
    // driver for ESC/P or plain text); false: it takes the letter drawn as pages.
    bool takesPrinterBytes = false;
    bool isDefault = false;  // the system's default printer
};

struct PrinterListing {
    std::vector<SystemPrinter> printers;
    // Why the print system could not list its printers (Italian, UTF-8); none when it did.
    std::optional<std::string> problem;
};

class SystemPrinterList {
public:
    virtual ~SystemPrinterList() = default;
    virtual PrinterListing list() const = 0;
};

// The print system's own list, supplied by the platform side the build chooses (the print
// system's library on POSIX systems, the spooler on Windows).
std::unique_ptr<SystemPrinterList> makeSystemPrinterList();

// Whether a printer whose model or driver the system names so takes the printer's own bytes:
// a raw queue, a driver for ESC/P, nine- or 24-pin dot-matrix printers, or plain text.
bool driverTakesPrinterBytes(std::string_view modelOrDriver);

// The printer setting (the forms OSV_PRINTER takes) that sends print-outs to a system printer:
// with printer queues of the system's own, "printer:NAME" for the bytes and "pagine:NAME" for
// pages; elsewhere the spooler command "|lp -d NAME -o raw" for the bytes and "pdf|lp -d NAME"
// for pages, the name quoted for the shell when it holds anything but letters, digits, ".",
// "_" and "-".
std::string printerSettingFor(const SystemPrinter& printer, bool systemHasQueues);

}  // namespace osv
