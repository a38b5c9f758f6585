/*
 * Turns Windows error codes into the suite's user text and error numbers. systemErrorText looks a
 * code up in a fixed table of codes a user may meet, each paired with the portable std::errc
 * condition whose words fit it. It passes that condition and the code to the portable
 * osv::systemErrorText, and codes not in the table go to otherSystemErrorText with the code alone.
 * nativeSystemErrorText lets portable code reach the same lookup, and writeFailure builds a failed
 * write's OsError from that text.
 */
#include "platform/windows/system_errors.h"

#include <array>
#include <system_error>
#include <utility>
#include <windows.h>

#include "platform/shown_name.h"
#include "platform/system_error_text.h"

namespace osv::windows {

namespace {

using Entry = std::pair<DWORD, std::errc>;

// Each Windows error a user may meet, as the portable condition whose words fit it.
constexpr std::array windowsConditions{
    Entry{ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    Entry{ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    Entry{ERROR_INVALID_DRIVE, std::errc::no_such_file_or_directory},
    Entry{ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
    Entry{ERROR_BAD_NET_NAME, std::errc::no_such_file_or_directory},
    Entry{ERROR_ACCESS_DENIED, std::errc::permission_denied},
    Entry{ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
    Entry{ERROR_LOCK_VIOLATION, std::errc::device_or_resource_busy},
    Entry{ERROR_BUSY, std::errc::device_or_resource_busy},
    Entry{ERROR_FILE_EXISTS, std::errc::file_exists},
    Entry{ERROR_ALREADY_EXISTS, std::errc::file_exists},
    Entry{ERROR_DISK_FULL, std::errc::no_space_on_device},
    Entry{ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    Entry{ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    Entry{ERROR_DIRECTORY, std::errc::not_a_directory},
    Entry{ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
    Entry{ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    Entry{ERROR_INVALID_NAME, std::errc::invalid_argument},
    Entry{ERROR_BAD_PATHNAME, std::errc::invalid_argument},
    Entry{ERROR_INVALID_PARAMETER, std::errc::invalid_argument},
    Entry{ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    Entry{ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    Entry{ERROR_BAD_EXE_FORMAT, std::errc::executable_format_error},
    Entry{ERROR_NOT_READY, std::errc::no_such_device_or_address},
    Entry{ERROR_DEV_NOT_EXIST, std::errc::no_such_device},
    Entry{ERROR_INVALID_PRINTER_NAME, std::errc::no_such_device},
    Entry{ERROR_BROKEN_PIPE, std::errc::broken_pipe},
    Entry{ERROR_NO_DATA, std::errc::broken_pipe},
    Entry{ERROR_TOO_MANY_OPEN_FILES, std::errc::too_many_files_open},
    Entry{ERROR_NOT_SUPPORTED, std::errc::operation_not_supported},
    Entry{ERROR_SEM_TIMEOUT, std::errc::timed_out},
    Entry{ERROR_CANT_RESOLVE_FILENAME, std::errc::too_many_symbolic_link_levels},
    Entry{ERROR_INVALID_HANDLE, std::errc::bad_file_descriptor},
    Entry{ERROR_NOT_SAME_DEVICE, std::errc::cross_device_link},
    Entry{ERROR_OPERATION_ABORTED, std::errc::interrupted},
};

}  // namespace

// A linear scan in which no code appears twice, so the first match is the only one. Several codes
// share a condition: ERROR_PATH_NOT_FOUND and ERROR_BAD_NETPATH both go out as
// no_such_file_or_directory, so the condition is the same while the code passed beside it still
// differs.
std::string systemErrorText(unsigned long error) {
    for (const auto& [code, condition] : windowsConditions)
        if (code == error) return osv::systemErrorText(condition, static_cast<long>(error));
    // On Windows, long and unsigned long are both 32 bits, so casting between them keeps the
    // code's bits unchanged.
    return otherSystemErrorText(static_cast<long>(error));
}

}  // namespace osv::windows

namespace osv {

// The portable entry point for a native code. The cast back to unsigned long undoes the one made
// in the lookup, so a code reaches the table as the DWORD it was.
std::string nativeSystemErrorText(long code) { return windows::systemErrorText(static_cast<unsigned long>(code)); }

}  // namespace osv

namespace osv::windows {

OsError writeFailure(unsigned long error, const std::string& target) {
    // Only the volume-full and handle-full codes count as a full disk. Every other code, access
    // denied included, takes the I/O error number.
    const bool full = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
    return OsError(full ? errorNumber::diskFull : errorNumber::deviceIoError,
                   "Scrittura non riuscita su " + shownName(target) + ": " + systemErrorText(error));
}

}  // namespace osv::windows
