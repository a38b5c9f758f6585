// The POSIX side's close and fsync for the closing-failure tests: the system's own, failing
// with a chosen errno on request (the descriptor is released all the same, as the system does).

#include <cerrno>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/written_file_calls.h"
#include "platform/tests/closing_failures/stand_in.h"

namespace osv {

namespace {

struct Requests {
    int closeError = 0;
    int syncError = 0;
    int failed = 0;
};

Requests& requests() {
    static Requests pending;
    return pending;
}

int failWith(int error) {
    ++requests().failed;
    errno = error;
    return -1;
}

}  // namespace

namespace writtenFileCalls {

int close(int fd) {
    const int got = ::close(fd);
    return requests().closeError == 0 ? got : failWith(requests().closeError);
}

int sync(int fd) { return requests().syncError == 0 ? ::fsync(fd) : failWith(requests().syncError); }

}  // namespace writtenFileCalls

namespace closingFailures {

std::vector<Cause> causes() {
    return {{EIO, errorNumber::deviceIoError, "errore di lettura o scrittura sulla periferica"},
            {EDQUOT, errorNumber::diskFull, "spazio esaurito sul disco"},
            {ENOSPC, errorNumber::diskFull, "spazio esaurito sul disco"}};
}

std::filesystem::path device() { return "/dev/null"; }

void failCloses(unsigned long code) { requests() = {static_cast<int>(code), 0, 0}; }
void failFlushes(unsigned long code) { requests() = {0, static_cast<int>(code), 0}; }
int failedCalls() { return requests().failed; }

}  // namespace closingFailures

}  // namespace osv
