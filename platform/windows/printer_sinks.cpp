// The printer sinks on Windows: a file or device appended to, a command fed through a pipe,
// a printer queue (OSV_PRINTER=printer:NAME) given the bytes as raw data, unchanged, and the
// print-out drawn as pages on a Windows printer (pagine:NAME), or into a PDF file through the
// system's PDF printer (pdf:DIR).

#include <ctime>
#include <windows.h>
#include <winspool.h>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/printer_setting.h"
#include "printout/printer_model.h"
#include "platform/windows/gdi_page_renderer.h"
#include "platform/windows/wide_text.h"

namespace osv {

// "lpt1.prn" would be the printer port itself on Windows, whatever the extension.
const char* const defaultPrintFileName = "stampa.prn";
const bool systemHasPrinterQueues = true;

namespace {

namespace pdfText {
constexpr const char* noPdfPrinter =
    "Stampa non riuscita: la stampante \"Microsoft Print to PDF\" non \xC3\xA8 installata "
    "(OSV_PRINTER=pdf:CARTELLA scrive i PDF per mezzo di quella stampante di Windows)";
constexpr const char* noPdfCommand =
    "Stampa non riuscita: su Windows OSV_PRINTER=pdf|comando non c'\xC3\xA8; per i PDF "
    "OSV_PRINTER=pdf:CARTELLA";
constexpr const char* noNewFile = "Stampa non riuscita: non si pu\xC3\xB2 creare un nuovo file in \"%s\"";
}  // namespace pdfText
constexpr const char* printFailed = "Stampa non riuscita: ";
const wchar_t* const documentName = L"O.S.V. - stampa";

bool writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        if (!::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) || put == 0)
            return false;
        bytes.remove_prefix(put);
    }
    return true;
}

enum class AppendResult { done, failed, link, hardLink };

// Appends the print-out; when a file could not take all of it, it is cut back to its old end.
// With createNew the file must not exist yet; without followLinks a link standing as the file
// (a reparse point) is refused. A file with a second name (a hard link) is never written.
AppendResult appendToFile(const std::filesystem::path& path, std::string_view job, const PrintTargetOptions& options) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                options.createNew ? CREATE_NEW : OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | (options.followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) return AppendResult::failed;
    const bool isFile = ::GetFileType(file) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION information{};
    if (isFile && ::GetFileInformationByHandle(file, &information)) {
        if (!options.followLinks && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            ::CloseHandle(file);
            return AppendResult::link;
        }
        if (information.nNumberOfLinks > 1) {
            ::CloseHandle(file);
            return AppendResult::hardLink;
        }
    }
    LARGE_INTEGER oldEnd{};
    if (isFile && !::SetFilePointerEx(file, LARGE_INTEGER{}, &oldEnd, FILE_END)) {
        ::CloseHandle(file);
        return AppendResult::failed;
    }
    const bool written = writeAll(file, job);
    if (!written && isFile && ::SetFilePointerEx(file, oldEnd, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
    const bool closed = ::CloseHandle(file) != 0;
    return written && closed ? AppendResult::done : AppendResult::failed;
}

// Runs the command through the command interpreter (the command is the user's own setting)
// and feeds it the print-out on its standard input; its output goes nowhere and it gets no
// window of its own, so it cannot draw on the console.
bool pipeToCommand(const std::string& command, std::string_view job) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
    ::SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nowhere = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                   OPEN_EXISTING, 0, nullptr);

    wchar_t interpreter[MAX_PATH];
    const DWORD found = ::GetEnvironmentVariableW(L"ComSpec", interpreter, MAX_PATH);
    std::wstring program = (found > 0 && found < MAX_PATH) ? interpreter : L"cmd.exe";
    std::wstring line = L"\"" + program + L"\" /d /s /c \"" + windows::wideFromAnsi(command) + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = nowhere;
    startup.hStdError = nowhere;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                          nullptr, nullptr, &startup, &process) != 0;
    ::CloseHandle(readEnd);
    if (nowhere != INVALID_HANDLE_VALUE) ::CloseHandle(nowhere);
    if (!started) {
        ::CloseHandle(writeEnd);
        return false;
    }
    const bool written = writeAll(writeEnd, job);
    ::CloseHandle(writeEnd);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return written && status == 0;
}

// One print job of raw data on the queue; a job that cannot be written whole is withdrawn.
bool sendToQueue(const std::wstring& queue, std::string_view job) {
    std::wstring name = queue.empty() ? windows::defaultPrinterName() : queue;
    if (name.empty()) return false;
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(name.data(), &printer, nullptr)) return false;
    DOC_INFO_1W document{};
    document.pDocName = const_cast<wchar_t*>(documentName);
    document.pDatatype = const_cast<wchar_t*>(L"RAW");
    bool done = false;
    if (::StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)) != 0) {
        bool written = ::StartPagePrinter(printer) != 0;
        while (written && !job.empty()) {
            DWORD put = 0;
            written = ::WritePrinter(printer, const_cast<char*>(job.data()), static_cast<DWORD>(job.size()), &put) &&
                      put > 0;
            if (written) job.remove_prefix(put);
        }
        if (written) {
            done = ::EndPagePrinter(printer) && ::EndDocPrinter(printer);
        } else {
            ::AbortPrinter(printer);
        }
    }
    ::ClosePrinter(printer);
    return done;
}

// A new file in the directory (made when missing), named from the local date and time, with
// "-2", "-3"... when that name is taken; INVALID_HANDLE_VALUE when none can be made.
HANDLE createStampedFile(const std::filesystem::path& directory, const std::string& prefix,
                         const std::string& extension, std::filesystem::path& created) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return INVALID_HANDLE_VALUE;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_s(&local, &now) != 0) return INVALID_HANDLE_VALUE;
    HANDLE file = INVALID_HANDLE_VALUE;
    const auto name = createTimestampedFile(prefix, local, extension, [&](const std::string& candidate) {
        file = ::CreateFileW((directory / candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) return NewFileTry::created;
        return ::GetLastError() == ERROR_FILE_EXISTS ? NewFileTry::taken : NewFileTry::failed;
    });
    if (!name) return INVALID_HANDLE_VALUE;
    created = directory / *name;
    return file;
}

// Each print-out in a file of its own, never one that exists; one that cannot be written
// whole is removed again.
class NewFilePrinter : public Printer {
public:
    NewFilePrinter(std::filesystem::path directory, std::string prefix, std::string extension)
        : directory_(std::move(directory)), prefix_(std::move(prefix)), extension_(std::move(extension)) {}
    void print(std::string_view job) override {
        if (!writeNewFile(job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    bool writeNewFile(std::string_view job) const {
        std::filesystem::path path;
        HANDLE file = createStampedFile(directory_, prefix_, extension_, path);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool written = writeAll(file, job);
        const bool closed = ::CloseHandle(file) != 0;
        if (written && closed) return true;
        ::DeleteFileW(path.c_str());
        return false;
    }

    std::filesystem::path directory_;
    std::string prefix_;
    std::string extension_;
};

// Each print-out drawn as pages on a Windows printer (empty name: the default printer).
class PagePrinter : public Printer {
public:
    explicit PagePrinter(std::wstring name) : name_(std::move(name)) {}
    void print(std::string_view job) override { windows::printPages(printout::readPrintout(job), name_); }

private:
    std::wstring name_;
};

// Each print-out as a new PDF file in the directory, "stampa-HINT-YYYY-MM-DD-HHMMSS.pdf" as on
// the other systems, written by the system's PDF printer. The name is taken by creating the file
// empty, so no print-out overwrites another; a print-out that fails leaves no file.
class PdfFilePrinter : public Printer {
public:
    // With `within`, the directory lies there and no step below it may be a link.
    explicit PdfFilePrinter(std::filesystem::path directory, std::filesystem::path within = {})
        : directory_(std::move(directory)), within_(std::move(within)) {}
    void print(std::string_view job) override { print(job, PrintoutInfo{}); }
    void print(std::string_view job, const PrintoutInfo& info) override {
        if (!within_.empty() && linkOnTheWay(within_, directory_.lexically_relative(within_)))
            throw OsError(errorNumber::pathFileAccessError,
                          printFailed + OutputPolicy::refusalText(OutputRefusal::link,
                                                                  windows::ansiFromWide(directory_.wstring())));
        if (!windows::printerInstalled(windows::pdfPrinterName))
            throw OsError(errorNumber::deviceIoError, pdfText::noPdfPrinter);
        std::filesystem::path path;
        HANDLE file = createStampedFile(directory_, printoutFilePrefix("stampa", info.fileNameHint), ".pdf", path);
        if (file == INVALID_HANDLE_VALUE) {
            std::string detail = pdfText::noNewFile;
            detail.replace(detail.find("%s"), 2, windows::ansiFromWide(directory_.wstring()));
            throw OsError(errorNumber::deviceIoError, detail);
        }
        ::CloseHandle(file);
        try {
            windows::printPages(printout::readPrintout(job), windows::pdfPrinterName, path.wstring());
        } catch (...) {
            ::DeleteFileW(path.c_str());
            throw;
        }
    }

private:
    std::filesystem::path directory_;
    std::filesystem::path within_;
};

// A form this system cannot serve: every print-out fails, saying why.
class RefusingPrinter : public Printer {
public:
    explicit RefusingPrinter(std::string detail, int number = errorNumber::deviceIoError)
        : detail_(std::move(detail)), number_(number) {}
    void print(std::string_view) override { throw OsError(number_, detail_); }

private:
    std::string detail_;
    int number_;
};

class FilePrinter : public Printer {
public:
    FilePrinter(std::filesystem::path target, PrintTargetOptions options)
        : target_(std::move(target)), options_(options) {}
    void print(std::string_view job) override {
        const std::string name = windows::ansiFromWide(target_.wstring());
        // Within the suite home no step of the path may be a link (a reparse point).
        if (!options_.within.empty() && linkOnTheWay(options_.within, target_.lexically_relative(options_.within)))
            throw OsError(errorNumber::pathFileAccessError,
                          printFailed + OutputPolicy::refusalText(OutputRefusal::link, name));
        switch (appendToFile(target_, job, options_)) {
            case AppendResult::done: return;
            case AppendResult::link:
                throw OsError(errorNumber::pathFileAccessError,
                              printFailed + OutputPolicy::refusalText(OutputRefusal::link, name));
            case AppendResult::hardLink:
                throw OsError(errorNumber::pathFileAccessError,
                              printFailed + OutputPolicy::refusalText(OutputRefusal::hardLink, name));
            case AppendResult::failed: break;
        }
        throw OsError(errorNumber::deviceIoError);
    }
    bool writesInto(const std::filesystem::path& file) const override {
        std::error_code error;
        return std::filesystem::equivalent(target_, file, error) && !error;
    }

private:
    std::filesystem::path target_;
    PrintTargetOptions options_;
};

class CommandPrinter : public Printer {
public:
    explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
    void print(std::string_view job) override {
        if (!pipeToCommand(command_, job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    std::string command_;
};

class QueuePrinter : public Printer {
public:
    explicit QueuePrinter(std::wstring queue) : queue_(std::move(queue)) {}
    void print(std::string_view job) override {
        if (!sendToQueue(queue_, job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    std::wstring queue_;
};

}  // namespace

// The wait limit for a printer that takes nothing is not applied on Windows: a file or a
// queue takes the bytes at once (the spooler holds them), and a command is waited for.
std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target, const PrintTargetOptions& options) {
    return std::make_unique<FilePrinter>(std::move(target), options);
}

std::unique_ptr<Printer> makeCommandPrinter(std::string command, const PrintTargetOptions&) {
    return std::make_unique<CommandPrinter>(std::move(command));
}

std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension, const PrintTargetOptions& options) {
    if (!options.within.empty()) directory = options.within / directory;
    return std::make_unique<NewFilePrinter>(std::move(directory), std::move(prefix), std::move(extension));
}

std::unique_ptr<Printer> makeSink(const PrintTarget& target, const std::filesystem::path& suiteHome,
                                  const PrintTargetOptions& given) {
    PrintTargetOptions options = given;
    switch (target.form) {
        case PrintTarget::Form::command: return makeCommandPrinter(target.text, options);
        // "printer:NAME" is the queue of that name; "printer:" alone the default printer. The
        // same for "pagine:".
        case PrintTarget::Form::queue: return std::make_unique<QueuePrinter>(windows::wideFromAnsi(target.text));
        case PrintTarget::Form::pages: return std::make_unique<PagePrinter>(windows::wideFromAnsi(target.text));
        case PrintTarget::Form::pdfCommand: return std::make_unique<RefusingPrinter>(pdfText::noPdfCommand);
        case PrintTarget::Form::pdfFolder: {
            const std::filesystem::path directory(windows::wideFromAnsi(target.text));
            if (directory.is_absolute()) return std::make_unique<PdfFilePrinter>(directory);
            // In the suite home a link could have been planted among the data: never follow one.
            return std::make_unique<PdfFilePrinter>(suiteHome / directory, suiteHome);
        }
        case PrintTarget::Form::file:
            options.within = suiteHome;
            options.followLinks = false;
            return makeFilePrinter(suiteHome / target.path, options);
        case PrintTarget::Form::device: break;
    }
    return makeFilePrinter(target.path, options);
}

}  // namespace osv
