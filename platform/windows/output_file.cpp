// Output files on Windows: the file's handle lives behind a C runtime descriptor, so the
// class keeps the same shape on every system.

#include "platform/output_file.h"

#include <io.h>
#include <windows.h>

#include <utility>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/partial_file_slots.h"
#include "platform/shown_name.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/written_file_calls.h"

namespace osv {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
    // Never through a link: a replaced file is made anew (whatever stood under its name is
    // removed first, and a name that reappears meanwhile is refused); a file to append to
    // must not be a link (a reparse point) itself.
    if (mode == Mode::replace && !::DeleteFileW(path.c_str())) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME)
            throw OsError(errorNumber::pathFileAccessError, shownName(name_) + ": " + windows::systemErrorText(error));
    }
    HANDLE file = ::CreateFileW(path.c_str(), mode == Mode::append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                mode == Mode::append ? OPEN_ALWAYS : CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const std::string detail = shownName(name_) + ": " + windows::systemErrorText(error);
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME)
            throw OsError(errorNumber::pathNotFound, detail);
        throw OsError(errorNumber::pathFileAccessError, detail);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError);
    }
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (fd_ < 0) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::_close(fd_);
}

void OutputFile::write(std::string_view text) {
    while (!text.empty()) {
        DWORD put = 0;
        if (!::WriteFile(handleOf(fd_), text.data(), static_cast<DWORD>(text.size()), &put, nullptr))
            throw windows::writeFailure(::GetLastError(), name_);
        if (put == 0) throw windows::writeFailure(ERROR_DISK_FULL, name_);
        text.remove_prefix(put);
    }
}

void OutputFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (writtenFileCalls::closeDescriptor(fd) != 0) throw windows::writeFailure(::GetLastError(), name_);
}

}  // namespace osv

namespace osv {

OutputTargetFacts outputTargetFacts(const std::filesystem::path& path) {
    OutputTargetFacts facts;
    // The name itself, a reparse point not followed; a folder opened too (backup semantics).
    HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) return facts;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information)) {
        facts.exists = true;
        facts.isLink = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        facts.isRegular = !facts.isLink && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                          ::GetFileType(file) == FILE_TYPE_DISK;
        facts.links = information.nNumberOfLinks;
    }
    ::CloseHandle(file);
    return facts;
}

bool linkOnTheWay(const std::filesystem::path& base, const std::filesystem::path& relative) {
    std::filesystem::path walked = base;
    for (const auto& step : relative) {
        if (step.empty() || step == L".") continue;
        walked /= step;
        const DWORD attributes = ::GetFileAttributesW(walked.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    }
    return false;
}

void writeBesideAndRename(const std::filesystem::path& target, std::string_view bytes) {
    BesideOutput output(target);
    output.write(bytes);
    output.commit();
}

namespace {

// The new files being written, for the console's interrupt handler (on a thread of its own).
PartialFileSlots<wchar_t, 4096> partialFiles;

// Ctrl+C, Ctrl+Break, the console closed, the session ending: each new file is deleted (it
// goes when the ending process closes it: it is open for deletion), then the process ends as
// it would have.
BOOL WINAPI removePartialFiles(DWORD) {
    partialFiles.removeAll([](const wchar_t* name) { ::DeleteFileW(name); });
    return FALSE;
}

}  // namespace

void setUpToolSignals() { ::SetConsoleCtrlHandler(removePartialFiles, TRUE); }

BesideOutput::BesideOutput(const std::filesystem::path& target) : target_(target) {
    // A new name beside the target, created exclusively: nothing planted there is written
    // through. Open for deletion, so that an interrupt can remove it while it is written.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 1000 && file == INVALID_HANDLE_VALUE; ++attempt) {
        partial_ = target;
        partial_ += L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".partial";
        file = ::CreateFileW(partial_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE)
        throw OsError(errorNumber::pathFileAccessError, shownName(windows::utf8FromWide(target.wstring())) + ": " +
                                                            windows::systemErrorText(::GetLastError()));
    handle_ = reinterpret_cast<std::intptr_t>(file);
    open_ = true;
    slot_ = partialFiles.note(partial_.wstring());
}

BesideOutput::~BesideOutput() {
    if (!open_) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    ::DeleteFileW(partial_.c_str());
    partialFiles.forget(slot_);
}

void BesideOutput::giveUp(unsigned long systemError) {
    const auto error = static_cast<DWORD>(systemError);
    if (open_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    open_ = false;
    ::DeleteFileW(partial_.c_str());
    partialFiles.forget(std::exchange(slot_, -1));
    const std::string name = windows::utf8FromWide(target_.wstring());
    throw OsError(windows::writeFailure(error, name).number(), shownName(name) + ": " + windows::systemErrorText(error));
}

void BesideOutput::write(std::string_view bytes) {
    if (!open_) throw OsError(errorNumber::illegalFunctionCall);
    const auto file = reinterpret_cast<HANDLE>(handle_);
    while (!bytes.empty()) {
        DWORD put = 0;
        const bool wrote = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) != 0;
        if (!wrote || put == 0) giveUp(wrote ? ERROR_DISK_FULL : ::GetLastError());
        bytes.remove_prefix(put);
    }
}

void BesideOutput::commit() {
    if (!open_) throw OsError(errorNumber::illegalFunctionCall);
    const auto file = reinterpret_cast<HANDLE>(handle_);
    // On the disk before it takes the target's name, so a crash leaves one or the other whole.
    const bool flushed = writtenFileCalls::flush(file);
    const DWORD flushError = flushed ? ERROR_SUCCESS : ::GetLastError();
    open_ = false;
    if (!writtenFileCalls::closeHandle(file)) giveUp(::GetLastError());
    if (!flushed) giveUp(flushError);
    if (!::MoveFileExW(partial_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        giveUp(::GetLastError());
    partialFiles.forget(std::exchange(slot_, -1));
}

}  // namespace osv
