// The POSIX side's close and fsync for the closing-failure tests: the system's own, failing
// with a chosen errno on request (the descriptor is released all the same, as the system does).

#include <cerrno>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/written_file_calls.h"
#include "platform/tests/closing_failures/stand_in.h"

namespace osv {

namespace {

using closingFailures::requests;

int failWith(unsigned long code) {
    ++requests().failed;
    errno = static_cast<int>(code);
    return -1;
}

}  // namespace

namespace writtenFileCalls {

int close(int fd) {
    const int got = ::close(fd);
    return requests().closeCode == 0 ? got : failWith(requests().closeCode);
}

int sync(int fd) { return requests().flushCode == 0 ? ::fsync(fd) : failWith(requests().flushCode); }

}  // namespace writtenFileCalls

namespace closingFailures {

std::vector<Cause> causes() {
    return {{EIO, errorNumber::deviceIoError, "errore di lettura o scrittura sulla periferica"},
            {EDQUOT, errorNumber::diskFull, "spazio esaurito sul disco"},
            {ENOSPC, errorNumber::diskFull, "spazio esaurito sul disco"}};
}

std::filesystem::path device() { return "/dev/null"; }

}  // namespace closingFailures

}  // namespace osv
