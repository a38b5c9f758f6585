/*
 * Silences standard error while the object lives: the constructor points descriptor 2 at NUL,
 * keeping a duplicate of the old one, and the destructor puts it back.
 */
#include "platform/quiet_error_output.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace osv {

QuietErrorOutput::QuietErrorOutput() {
    // Flushed first so text already buffered reaches the old target instead of NUL.
    std::fflush(stderr);
    const int nowhere = ::_open("NUL", _O_WRONLY);
    if (nowhere < 0) return;
    saved_ = ::_dup(2);
    if (saved_ >= 0) ::_dup2(nowhere, 2);
    ::_close(nowhere);
}

QuietErrorOutput::~QuietErrorOutput() {
    if (saved_ < 0) return;
    // Kept so putting the descriptor back leaves the caller's errno as it was.
    const int error = errno;
    std::fflush(stderr);
    ::_dup2(saved_, 2);
    ::_close(saved_);
    errno = error;
}

}  // namespace osv
