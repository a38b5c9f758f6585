#pragma once
// The printer: a byte sink that takes one whole print-out at a time, and the one reader of the
// settings that say where print-outs go and how long a printer may keep one waiting.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace osv {

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one complete print-out. A failure raises an OsError (its detail says why, in the
    // user's words) and nothing is reported printed.
    virtual void print(std::string_view job) = 0;
    // Whether print-outs would be written into this existing file, so that a program can
    // refuse to print into its own data.
    virtual bool writesInto(const std::filesystem::path& /*file*/) const { return false; }
};

// The environment variable that says where print-outs go.
constexpr const char* printerSettingName = "OSV_PRINTER";
// The environment variable that says how many seconds a printer or a spooler may keep a
// print-out waiting without taking any of it; then the print fails as "printer not ready".
constexpr const char* printerTimeoutSettingName = "OSV_PRINTER_TIMEOUT";
constexpr std::chrono::seconds defaultPrinterTimeout{30};
// Where print-outs go without the setting: this file in the suite home, appended to. Its name
// is the side's choice: "lpt1.prn" on POSIX systems; on Windows that name is the printer port
// itself, so there it is "stampa.prn".
extern const char* const defaultPrintFileName;

// How a raw sink reaches its target.
struct PrintTargetOptions {
    // Longest wait for a device, a FIFO or a spooler that takes nothing (error 24 after it).
    std::chrono::milliseconds notReadyLimit = defaultPrinterTimeout;
    // False: a symbolic link standing as the file is refused (error 75), never written through.
    bool followLinks = true;
    // True: the file is created, and one already there is refused (error 75).
    bool createNew = false;
};

// The sink a setting names: a file or device path (appended to; relative paths are taken from
// the suite home and, like the default file, are never written through a symbolic link), or
// "|command" to pipe each print-out into a spooler command. An empty setting names the default
// print file in the suite home. Two forms draw each print-out as the printer would have printed
// it, as a PDF: "pdf:DIR" writes it as a new file in DIR (made when missing; relative to the
// suite home; empty for the suite home itself), "pdf|command" pipes it into a command. A form
// the system serves itself (makeSystemPrinter) comes before all but "|command".
std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     std::chrono::milliseconds notReadyLimit = defaultPrinterTimeout);
// The sink named by OSV_PRINTER in the environment, with OSV_PRINTER_TIMEOUT's limit.
std::unique_ptr<Printer> printerFromEnvironment(const std::filesystem::path& suiteHome);
// A number of seconds as OSV_PRINTER_TIMEOUT gives it; anything but a whole number from 1 up
// gives the default.
std::chrono::milliseconds printerTimeoutFromSetting(const char* setting);

// The operating system's raw sinks, supplied by the platform side the build chooses. A file
// print-out that fails leaves a regular file as long as it was before it. A spooler command
// must read the whole print-out and end with status 0; an empty command is refused.
std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target, const PrintTargetOptions& options = {});
std::unique_ptr<Printer> makeCommandPrinter(std::string command, const PrintTargetOptions& options = {});
// A sink of a form only this system knows, or one this system serves in its own way, or
// nullptr when the setting is not of such a form. Windows: "printer:NAME" (the printer queue
// NAME given the bytes unchanged), "pagine:NAME" (the print-out drawn as pages on the Windows
// printer NAME), and the PDF forms: "pdf:DIR" printed through the PDF printer, "pdf|command"
// refused. Relative paths are taken from the suite home.
std::unique_ptr<Printer> makeSystemPrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                           const PrintTargetOptions& options);
// A new file in `directory` (made when missing) for each print-out, named from the local date
// and time, "prefix-YYYY-MM-DD-HHMMSS" and `extension`, with "-2", "-3"... when that name is
// taken: created exclusively, so no print-out ever overwrites another.
std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension);

}  // namespace osv
