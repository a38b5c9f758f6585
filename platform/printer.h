#pragma once
// The printer: a byte sink that takes one whole print-out at a time, and the one reader of the
// setting that says where print-outs go.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace osv {

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one complete print-out. A failure raises an OsError and nothing is reported printed.
    virtual void print(std::string_view job) = 0;
};

// The environment variable that says where print-outs go.
constexpr const char* printerSettingName = "OSV_PRINTER";
// Where print-outs go without the setting: this file in the suite home, appended to. Its name
// is the side's choice: "lpt1.prn" on POSIX systems; on Windows that name is the printer port
// itself, so there it is "stampa.prn".
extern const char* const defaultPrintFileName;

// The sink a setting names: a file or device path (appended to; relative paths are taken from
// the suite home), or "|command" to pipe each print-out into a spooler command. An empty
// setting names the default print file in the suite home. Two forms draw each print-out as the
// printer would have printed it, as a PDF: "pdf:DIR" writes it as a new file in DIR (made
// when missing; relative to the suite home; empty for the suite home itself), "pdf|command"
// pipes it into a command.
std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome);
// The sink named by OSV_PRINTER in the environment.
std::unique_ptr<Printer> printerFromEnvironment(const std::filesystem::path& suiteHome);

// The operating system's raw sinks, supplied by the platform side the build chooses.
std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target);
// A sink of a form only this system knows (on Windows "printer:NAME", a printer queue), or
// nullptr when the setting is not of such a form.
std::unique_ptr<Printer> makeSystemPrinter(const std::string& setting);
std::unique_ptr<Printer> makeCommandPrinter(std::string command);
// A new file in `directory` (made when missing) for each print-out, named from the local date
// and time, "prefix-YYYY-MM-DD-HHMMSS" and `extension`, with "-2", "-3"... when that name is
// taken: created exclusively, so no print-out ever overwrites another.
std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension);

}  // namespace osv
