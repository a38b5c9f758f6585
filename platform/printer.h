#pragma once
// The printer: a byte sink that takes one whole print-out at a time, and the one reader of the
// settings that say where print-outs go and how long a printer may keep one waiting.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_policy.h"
#include "platform/printer_setting.h"

namespace osv {

class DocumentViewer;
class PrintWaitWatch;

// What a print-out is, told by the program that composed it, for the sinks that can say so: a
// PDF's title, author and creator, and a few words for the name of a new file (only letters,
// digits and "-" are kept). UTF-8; empty fields are not said.
struct PrintoutInfo {
    std::string title;
    std::string author;
    std::string creator;
    std::string fileNameHint;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one complete print-out. A failure raises an OsError (its detail says why, in the
    // user's words) and nothing is reported printed.
    virtual void print(std::string_view job) = 0;
    // The same, saying what the print-out is; sinks of raw bytes have nowhere to say it.
    virtual void print(std::string_view job, const PrintoutInfo& /*info*/) { print(job); }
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
// Whether this system has printer queues of its own ("printer:NAME", "pagine:NAME").
extern const bool systemHasPrinterQueues;

// How a raw sink reaches its target.
struct PrintTargetOptions {
    // Longest wait for a device, a FIFO or a spooler that takes nothing (error 24 after it).
    std::chrono::milliseconds notReadyLimit = defaultPrinterTimeout;
    // False: a symbolic link standing as the file is refused (error 75), never written through.
    bool followLinks = true;
    // True: the file is created, and one already there is refused (error 75).
    bool createNew = false;
    // Not empty: the target's path is taken from this folder, and no step of it below the
    // folder may be a link (error 75).
    std::filesystem::path within;
    // The files no print-out may go into.
    OutputPolicy policy;
    // What a wait for the target also watches (requests to end the run); nullptr: nothing.
    PrintWaitWatch* watch = nullptr;
    // Where each new PDF file ("pdf:DIR") is opened once it is written whole; nullptr: nowhere.
    // Whatever becomes of the viewer, the print-out stands.
    DocumentViewer* viewer = nullptr;
};

// Why a print-out was refused: the printer setting names one of the policy's protected files
// (UTF-8).
std::string dataFilePrinterRefusal(const std::string& fileName, const OutputPolicy& policy);

// The sink a setting names: a file or device path (appended to; relative paths are taken from
// the suite home and, like the default file, are never written through a link at any step),
// or "|command" to pipe each print-out into a spooler command. An empty setting names the
// default print file in the suite home. Two forms draw each print-out as the printer would
// have printed it, as a PDF: "pdf:DIR" writes it as a new file in DIR (made when missing;
// relative to the suite home, without following links there; empty for the suite home itself),
// "pdf|command" pipes it into a command. A file named as one of the policy's protected files,
// in any case, existing or not, or a PDF folder with such a name at any step of its path, is
// refused (error 75) before anything is written or made.
std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     const PrintTargetOptions& options);
std::unique_ptr<Printer> makePrinter(const std::string& setting, const std::filesystem::path& suiteHome,
                                     std::chrono::milliseconds notReadyLimit = defaultPrinterTimeout);
// The sink the user chose, with its time limit: OSV_PRINTER and OSV_PRINTER_TIMEOUT where the
// environment sets them, otherwise the user's settings file ([stampa] destinazione, attesa).
// A destination taken from the file opens each new PDF in the desktop's viewer when the file
// says so ([stampa] apri_pdf = si); one from the environment never does.
// A settings file that cannot be read or understood, where it would say where letters go,
// gives a printer that refuses every print-out and says why (error 75): it never falls back
// to printing somewhere else.
std::unique_ptr<Printer> printerFromSettings(const std::filesystem::path& suiteHome, const OutputPolicy& policy = {},
                                             PrintWaitWatch* watch = nullptr);
// The printer as the settings say at the moment it is asked for, for a run whose settings may
// change while it runs (the menu's settings screen prints its test page through a new choice).
class PrinterFactory {
public:
    virtual ~PrinterFactory() = default;
    virtual std::unique_ptr<Printer> printerNow() const = 0;
};

// printerFromSettings with a run's suite home, protected files and wait watch.
class SettingsPrinterFactory : public PrinterFactory {
public:
    SettingsPrinterFactory(std::filesystem::path suiteHome, OutputPolicy policy, PrintWaitWatch* watch)
        : suiteHome_(std::move(suiteHome)), policy_(std::move(policy)), watch_(watch) {}
    std::unique_ptr<Printer> printerNow() const override { return printerFromSettings(suiteHome_, policy_, watch_); }

private:
    std::filesystem::path suiteHome_;
    OutputPolicy policy_;
    PrintWaitWatch* watch_;
};

// Why a print-out was refused: the settings file has this problem (UTF-8, naming the file).
std::string settingsPrinterRefusal(const std::string& problem);
// A number of seconds as OSV_PRINTER_TIMEOUT gives it; anything but a whole number from 1 up
// gives the default.
std::chrono::milliseconds printerTimeoutFromSetting(const char* setting);

// Draws each print-out as pages and hands the PDF to the sink.
std::unique_ptr<Printer> makePdfDrawingPrinter(std::unique_ptr<Printer> sink);
// Fails every print-out with this error, before anything is written.
std::unique_ptr<Printer> makeRefusingPrinter(int errorNumber, std::string detail);

// The operating system's sinks, supplied by the platform side the build chooses. A file
// print-out that fails leaves a regular file as long as it was before it. A spooler command
// must read the whole print-out and end with status 0; an empty command is refused.
std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target, const PrintTargetOptions& options = {});
std::unique_ptr<Printer> makeCommandPrinter(std::string command, const PrintTargetOptions& options = {});
// The sink for a setting's form. Windows: "printer:NAME" (the printer queue NAME given the
// bytes unchanged), "pagine:NAME" (the print-out drawn as pages on the Windows printer NAME),
// "pdf:DIR" printed through the PDF printer, "pdf|command" refused.
std::unique_ptr<Printer> makeSink(const PrintTarget& target, const std::filesystem::path& suiteHome,
                                  const PrintTargetOptions& options);
// A new file in `directory` (made when missing) for each print-out, named by
// timestampedFileName: created exclusively, so no print-out ever overwrites another. With
// options.within, `directory` is taken from there without following links.
std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension, const PrintTargetOptions& options = {});

}  // namespace osv
