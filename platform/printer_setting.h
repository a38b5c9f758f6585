#pragma once
// The printer setting (OSV_PRINTER) read once into the form it asks for; each platform side
// builds the sink for that form. Also the names of the new files a print-out may go into.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace osv {

struct PrintTarget {
    enum class Form {
        file,        // a file in the suite home (relative path; the default print file)
        device,      // an absolute path of the user's own: a file, or a device that may be a link
        command,     // "|command": a spooler fed each print-out
        pdfFolder,   // "pdf:DIR": each print-out drawn as a new PDF file in DIR
        pdfCommand,  // "pdf|command": each print-out drawn as a PDF and fed to the command
        queue,       // "printer:NAME": a system printer queue given the bytes (where there are queues)
        pages,       // "pagine:NAME": drawn as pages on a system printer (where there are queues)
    };
    Form form = Form::file;
    // file and pdfFolder: relative to the suite home unless absolute (a pdfFolder may be
    // either); device: absolute.
    std::filesystem::path path;
    // The setting after its form's prefix, as written (without the quotes around a name): the
    // command (command, pdfCommand), the printer's name (queue, pages; empty: the default
    // printer), or the path (a port: its name).
    std::string text;
};

// Reads a setting (UTF-8, as the settings file and the environment give it). An empty one
// names the default print file. "printer:" and "pagine:" are
// forms only on systems with printer queues; elsewhere they are file names like any other. So
// are the printer ports as DOS named them (LPT1, LPT2, PRN: the device LPTn). A path, folder
// or printer name in double quotes is taken without them; a command keeps its own.
PrintTarget readPrinterSetting(const std::string& setting, const char* defaultFileName, bool systemHasQueues);

// The name of a new print-out file: "prefix-YYYY-MM-DD-HHMMSS" from the local time, "-2",
// "-3"... from the second attempt on, then the extension.
std::string timestampedFileName(const std::string& prefix, const std::tm& localTime, int attempt,
                                const std::string& extension);
// The prefix of a new print-out file's name with what the print-out says of itself: "prefix-hint",
// the hint's letters and digits kept and every other run of characters made one "-" (so it
// never leaves the folder); the prefix alone when nothing is left of it.
std::string printoutFilePrefix(const std::string& prefix, const std::string& hint);
// How many names a new print-out file tries before giving up.
constexpr int newFileAttempts = 1000;

// What one try to create a file under a name gave.
enum class NewFileTry { created, taken, failed };
// Creates a new print-out file: tries the timestamped names in turn with `tryName` (which
// creates the file exclusively) until one is created. Returns that name, or nothing when a try
// failed or every name was taken.
std::optional<std::string> createTimestampedFile(const std::string& prefix, const std::tm& localTime,
                                                 const std::string& extension,
                                                 const std::function<NewFileTry(const std::string& name)>& tryName);

}  // namespace osv
