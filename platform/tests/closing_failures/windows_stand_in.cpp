// The Windows side's close and flush calls for the closing-failure tests: the system's own,
// failing with a chosen error code on request (the handle is released all the same, as the
// system does).

#include <io.h>
#include <windows.h>

#include "platform/os_error.h"
#include "platform/tests/closing_failures/stand_in.h"
#include "platform/windows/written_file_calls.h"

namespace osv {

namespace {

using closingFailures::requests;

bool failWith(unsigned long code) {
    ++requests().failed;
    ::SetLastError(static_cast<DWORD>(code));
    return false;
}

}  // namespace

namespace writtenFileCalls {

bool closeHandle(void* handle) {
    const bool closed = ::CloseHandle(handle) != 0;
    return requests().closeCode == 0 ? closed : failWith(requests().closeCode);
}

bool flush(void* handle) {
    return requests().flushCode == 0 ? ::FlushFileBuffers(handle) != 0 : failWith(requests().flushCode);
}

int closeDescriptor(int fd) {
    const int closed = ::_close(fd);
    return requests().closeCode == 0 ? closed : (failWith(requests().closeCode), -1);
}

}  // namespace writtenFileCalls

namespace closingFailures {

std::vector<Cause> causes() {
    return {{ERROR_ACCESS_DENIED, errorNumber::deviceIoError, "accesso negato"},
            {ERROR_HANDLE_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"},
            {ERROR_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"}};
}

std::filesystem::path device() { return "NUL"; }

}  // namespace closingFailures

}  // namespace osv
