// The printer sinks on Windows: a file or device appended to, a command fed through a pipe,
// a printer queue (OSV_PRINTER=printer:NAME) given the bytes as raw data, unchanged, and the
// print-out drawn as pages on a Windows printer (pagine:NAME), or into a PDF file through the
// system's PDF printer (pdf:DIR).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <windows.h>
#include <winspool.h>

#include "platform/document_viewer.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/printer_texts.h"
#include "platform/printer_setting.h"
#include "platform/shown_name.h"
#include "printout/printer_model.h"
#include "platform/windows/gdi_page_renderer.h"
#include "platform/windows/print_wait.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/written_file_calls.h"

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
constexpr const char* printFailed = printerText::failed;
using printerText::format;

// The words of this system's own targets (UTF-8), beside the shared ones.
namespace sideText {
constexpr const char* queueError = "la stampante \"%s\": %s";
constexpr const char* noDefaultPrinter = "Windows non ha una stampante predefinita";
constexpr const char* notFound = "\"%s\": comando non trovato (stato 9009)";
constexpr const char* ended = "\"%s\" \xC3\xA8 terminato (stato %lu)";
}  // namespace sideText

OsError printFailure(int number, const std::string& cause) { return OsError(number, printFailed + cause); }

// A handle closed when it goes out of scope.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) ::CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_;
};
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
// A failure leaves its Windows error code in `error`.
// With createNew the file must not exist yet; without followLinks a link standing as the file
// (a reparse point) is refused. A file with a second name (a hard link) is never written.
AppendResult appendToFile(const std::filesystem::path& path, std::string_view job, const PrintTargetOptions& options,
                          DWORD& error) {
    error = ERROR_SUCCESS;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                options.createNew ? CREATE_NEW : OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | (options.followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        return AppendResult::failed;
    }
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
        error = ::GetLastError();
        ::CloseHandle(file);
        return AppendResult::failed;
    }
    const bool written = writeAll(file, job);
    if (!written) error = ::GetLastError();
    if (!written && isFile && ::SetFilePointerEx(file, oldEnd, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
    const bool closed = writtenFileCalls::closeHandle(file);
    if (written && !closed) error = ::GetLastError();
    return written && closed ? AppendResult::done : AppendResult::failed;
}

// One print job of raw data on the queue; a job that cannot be written whole is withdrawn.
// A failure says why.
void sendToQueue(const std::wstring& queue, std::string_view job) {
    std::wstring name = queue.empty() ? windows::defaultPrinterName() : queue;
    if (name.empty()) throw printFailure(errorNumber::deviceIoError, sideText::noDefaultPrinter);
    const auto failed = [&](DWORD error) {
        return printFailure(errorNumber::deviceIoError,
                            format(sideText::queueError, shownName(windows::utf8FromWide(name)).c_str(),
                                   windows::systemErrorText(error).c_str()));
    };
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(name.data(), &printer, nullptr))
        throw printFailure(errorNumber::deviceIoError,
                           format(windows::printerNotInstalled, windows::utf8FromWide(name).c_str()));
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
            const DWORD error = ::GetLastError();
            ::AbortPrinter(printer);
            ::SetLastError(error);
        }
    }
    const DWORD error = ::GetLastError();
    ::ClosePrinter(printer);
    if (!done) throw failed(error);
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
    // A failure says why, with the old number for it (61 for a full disk).
    void print(std::string_view job) override {
        std::filesystem::path path;
        HANDLE file = createStampedFile(directory_, prefix_, extension_, path);
        if (file == INVALID_HANDLE_VALUE) throw OsError(errorNumber::deviceIoError);
        const bool written = writeAll(file, job);
        DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
        if (!written && error == ERROR_SUCCESS) error = ERROR_DISK_FULL;  // a write that took nothing
        const bool closed = writtenFileCalls::closeHandle(file);
        if (written && closed) return;
        if (written) error = ::GetLastError();
        ::DeleteFileW(path.c_str());
        const std::string name = windows::utf8FromWide(path.wstring());
        throw printFailure(windows::writeFailure(error, name).number(),
                           format(printerText::targetError, name.c_str(), windows::systemErrorText(error).c_str()));
    }

private:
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
    PdfFilePrinter(std::filesystem::path directory, DocumentViewer* viewer, std::filesystem::path within = {})
        : directory_(std::move(directory)), within_(std::move(within)), viewer_(viewer) {}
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
            detail.replace(detail.find("%s"), 2, shownName(windows::ansiFromWide(directory_.wstring())));
            throw OsError(errorNumber::deviceIoError, detail);
        }
        ::CloseHandle(file);
        try {
            windows::printPages(printout::readPrintout(job), windows::pdfPrinterName, path.wstring());
        } catch (...) {
            ::DeleteFileW(path.c_str());
            throw;
        }
        if (viewer_ != nullptr) viewer_->open(path);
    }

private:
    std::filesystem::path directory_;
    std::filesystem::path within_;
    DocumentViewer* viewer_;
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
        const std::string name = windows::utf8FromWide(target_.wstring());
        // Within the suite home no step of the path may be a link (a reparse point).
        if (!options_.within.empty() && linkOnTheWay(options_.within, target_.lexically_relative(options_.within)))
            throw OsError(errorNumber::pathFileAccessError,
                          printFailed + OutputPolicy::refusalText(OutputRefusal::link, name));
        DWORD error = ERROR_SUCCESS;
        switch (appendToFile(target_, job, options_, error)) {
            case AppendResult::done: return;
            case AppendResult::link:
                throw OsError(errorNumber::pathFileAccessError,
                              printFailed + OutputPolicy::refusalText(OutputRefusal::link, name));
            case AppendResult::hardLink:
                throw OsError(errorNumber::pathFileAccessError,
                              printFailed + OutputPolicy::refusalText(OutputRefusal::hardLink, name));
            case AppendResult::failed: break;
        }
        // Held open by another program, a folder that is missing, a full disk: said in words.
        throw printFailure(windows::writeFailure(error, name).number(),
                           format(printerText::targetError, shownName(name).c_str(),
                                  windows::systemErrorText(error).c_str()));
    }
    bool writesInto(const std::filesystem::path& file) const override {
        std::error_code error;
        return std::filesystem::equivalent(target_, file, error) && !error;
    }

private:
    std::filesystem::path target_;
    PrintTargetOptions options_;
};

// Runs the command through the command interpreter (the command is the user's own setting)
// and feeds it the print-out on its standard input; its output goes nowhere and it gets no
// window of its own, so it cannot draw on the console. The command must take the whole
// print-out and end with status 0; one that takes nothing for the time limit is stopped (with
// everything it started), and a request to end the run stops it and ends the run.
class CommandPrinter : public Printer {
public:
    CommandPrinter(std::string command, const PrintTargetOptions& options)
        : command_(std::move(command)), options_(options) {}
    void print(std::string_view job) override;

private:
    std::string command_;
    PrintTargetOptions options_;
    unsigned jobs_ = 0;  // numbers this printer's pipes
};

int seconds(std::chrono::milliseconds limit) { return static_cast<int>((limit.count() + 999) / 1000); }

void CommandPrinter::print(std::string_view job) {
    using Clock = std::chrono::steady_clock;
    const auto first = command_.find_first_not_of(" \t");
    if (first == std::string::npos) throw printFailure(errorNumber::deviceIoError, printerText::emptyCommand);
    const std::wstring command = windows::wideFromUtf8(command_.substr(first, command_.find_last_not_of(" \t") + 1 - first));
    const std::string shown = shownName(windows::utf8FromWide(command));

    // The spooler's input: a pipe whose end here is overlapped, so that the wait for it can
    // also watch the time limit and the requests to end the run. The end the spooler reads
    // stays open here too: what is still in the pipe when it has ended is what it did not read.
    const std::wstring pipeName = L"\\\\.\\pipe\\osv-stampa-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(reinterpret_cast<std::uintptr_t>(this)) + L"-" +
                                  std::to_wstring(++jobs_);
    OwnedHandle input(::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                         PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 65536, 0, 0,
                                         nullptr));
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle spoolerInput(input.valid() ? ::CreateFileW(pipeName.c_str(), GENERIC_READ, 0, &inheritable,
                                                           OPEN_EXISTING, 0, nullptr)
                                           : INVALID_HANDLE_VALUE);
    OwnedHandle nowhere(::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                      OPEN_EXISTING, 0, nullptr));
    OwnedHandle written(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!input.valid() || !spoolerInput.valid() || !written.valid())
        throw printFailure(errorNumber::deviceIoError,
                           format(printerText::cannotStart, shown.c_str(), windows::systemErrorText(::GetLastError()).c_str()));

    wchar_t interpreter[MAX_PATH];
    const DWORD found = ::GetEnvironmentVariableW(L"ComSpec", interpreter, MAX_PATH);
    std::wstring program = (found > 0 && found < MAX_PATH) ? interpreter : L"cmd.exe";
    std::wstring line = L"\"" + program + L"\" /d /s /c \"" + command + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = spoolerInput.get();
    startup.hStdOutput = nowhere.get();
    startup.hStdError = nowhere.get();
    PROCESS_INFORMATION started{};
    // In a job of its own, so that stopping it stops what the command interpreter started.
    OwnedHandle group(::CreateJobObjectW(nullptr, nullptr));
    if (group.valid()) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(group.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &started))
        throw printFailure(errorNumber::deviceIoError,
                           format(printerText::cannotStart, shown.c_str(), windows::systemErrorText(::GetLastError()).c_str()));
    OwnedHandle process(started.hProcess);
    OwnedHandle thread(started.hThread);
    const bool grouped = group.valid() && ::AssignProcessToJobObject(group.get(), process.get());
    ::ResumeThread(thread.get());
    const auto stop = [&] {
        if (grouped)
            ::TerminateJobObject(group.get(), 1);
        else
            ::TerminateProcess(process.get(), 1);
        ::WaitForSingleObject(process.get(), 5000);
    };

    // Fed in pieces: each piece taken starts the time limit again.
    constexpr std::size_t piece = 16384;
    OVERLAPPED writing{};
    writing.hEvent = written.get();
    std::size_t put = 0;
    bool pending = false;
    bool inputFailed = false;
    const auto finishWrite = [&](bool wait) {
        DWORD done = 0;
        if (::GetOverlappedResult(input.get(), &writing, &done, wait ? TRUE : FALSE))
            put += done;
        else
            inputFailed = true;
        pending = false;
    };
    // A write still waiting is called off, and what it put before that counted.
    const auto cancelWrite = [&] {
        if (!pending) return;
        ::CancelIoEx(input.get(), &writing);
        finishWrite(true);
    };
    auto deadline = Clock::now() + options_.notReadyLimit;
    for (;;) {
        while (!pending && !inputFailed && put < job.size()) {
            ::ResetEvent(written.get());
            const DWORD size = static_cast<DWORD>(std::min(piece, job.size() - put));
            DWORD done = 0;
            if (::WriteFile(input.get(), job.data() + put, size, &done, &writing)) {
                put += done;
                deadline = Clock::now() + options_.notReadyLimit;
            } else if (::GetLastError() == ERROR_IO_PENDING) {
                pending = true;
            } else {
                inputFailed = true;
            }
        }
        if (!pending && input.valid()) input.reset();  // the spooler sees the end of its input

        HANDLE watched[3] = {process.get(), nullptr, nullptr};
        DWORD count = 1;
        if (pending) watched[count++] = written.get();
        const DWORD watchAt = count;
        if (options_.watch) watched[count++] = options_.watch->wakeEvent();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const DWORD woke = ::WaitForMultipleObjects(count, watched, FALSE, static_cast<DWORD>(std::max<long long>(left, 0)));
        if (options_.watch) {
            if (const int request = options_.watch->pendingEndRequest()) {
                stop();
                cancelWrite();
                options_.watch->endRun(request);
            }
        }
        if (woke == WAIT_OBJECT_0) {
            cancelWrite();
            break;
        }
        if (pending && woke == WAIT_OBJECT_0 + 1) {
            finishWrite(false);
            if (!inputFailed) deadline = Clock::now() + options_.notReadyLimit;
            continue;
        }
        if (options_.watch && woke == WAIT_OBJECT_0 + watchAt) continue;
        if (woke == WAIT_TIMEOUT || woke == WAIT_FAILED) {
            if (Clock::now() < deadline && woke == WAIT_TIMEOUT) continue;
            stop();
            cancelWrite();
            throw printFailure(errorNumber::deviceTimeout,
                               format(printerText::notReadyCommand, shown.c_str(), printerText::secondsText(seconds(options_.notReadyLimit)).c_str()));
        }
    }

    DWORD status = 1;
    ::GetExitCodeProcess(process.get(), &status);
    DWORD unread = 0;
    if (!::PeekNamedPipe(spoolerInput.get(), nullptr, 0, nullptr, &unread, nullptr)) unread = 0;
    const std::size_t taken = put - std::min<std::size_t>(put, unread);
    if (status == 0 && taken == job.size()) return;
    if (status == 0)
        throw printFailure(errorNumber::deviceIoError, format(printerText::notAllRead, shown.c_str(), taken, job.size()));
    // The command interpreter's own "not a command" (9009), in Italian.
    if (status == 9009) throw printFailure(errorNumber::deviceIoError, format(sideText::notFound, shown.c_str()));
    throw printFailure(errorNumber::deviceIoError, format(sideText::ended, shown.c_str(), static_cast<unsigned long>(status)));
}

class QueuePrinter : public Printer {
public:
    explicit QueuePrinter(std::wstring queue) : queue_(std::move(queue)) {}
    void print(std::string_view job) override { sendToQueue(queue_, job); }

private:
    std::wstring queue_;
};

}  // namespace

// The wait limit for a printer that takes nothing applies to spooler commands: a file or a
// queue takes the bytes at once (the system's spooler holds them).
std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target, const PrintTargetOptions& options) {
    return std::make_unique<FilePrinter>(std::move(target), options);
}

std::unique_ptr<Printer> makeCommandPrinter(std::string command, const PrintTargetOptions& options) {
    return std::make_unique<CommandPrinter>(std::move(command), options);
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
        case PrintTarget::Form::queue: return std::make_unique<QueuePrinter>(windows::wideFromUtf8(target.text));
        case PrintTarget::Form::pages: return std::make_unique<PagePrinter>(windows::wideFromUtf8(target.text));
        case PrintTarget::Form::pdfCommand: return std::make_unique<RefusingPrinter>(pdfText::noPdfCommand);
        case PrintTarget::Form::pdfFolder: {
            const std::filesystem::path directory = std::filesystem::path(windows::wideFromUtf8(target.text)).make_preferred();
            if (directory.is_absolute()) return std::make_unique<PdfFilePrinter>(directory, options.viewer);
            // In the suite home a link could have been planted among the data: never follow one.
            return std::make_unique<PdfFilePrinter>(suiteHome / directory, options.viewer, suiteHome);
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
