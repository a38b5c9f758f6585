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

struct Requests {
    DWORD closeError = 0;
    DWORD flushError = 0;
    int failed = 0;
};

Requests& requests() {
    static Requests pending;
    return pending;
}

bool failWith(DWORD error) {
    ++requests().failed;
    ::SetLastError(error);
    return false;
}

}  // namespace

namespace writtenFileCalls {

bool closeHandle(void* handle) {
    const bool closed = ::CloseHandle(handle) != 0;
    return requests().closeError == 0 ? closed : failWith(requests().closeError);
}

bool flush(void* handle) {
    return requests().flushError == 0 ? ::FlushFileBuffers(handle) != 0 : failWith(requests().flushError);
}

int closeDescriptor(int fd) {
    const int closed = ::_close(fd);
    return requests().closeError == 0 ? closed : (failWith(requests().closeError), -1);
}

}  // namespace writtenFileCalls

namespace closingFailures {

std::vector<Cause> causes() {
    return {{ERROR_ACCESS_DENIED, errorNumber::deviceIoError, "accesso negato"},
            {ERROR_HANDLE_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"},
            {ERROR_DISK_FULL, errorNumber::diskFull, "spazio esaurito sul disco"}};
}

std::filesystem::path device() { return "NUL"; }

void failCloses(unsigned long code) { requests() = {code, 0, 0}; }
void failFlushes(unsigned long code) { requests() = {0, code, 0}; }
int failedCalls() { return requests().failed; }

}  // namespace closingFailures

}  // namespace osv
