#include "platform/output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/system_errors.h"

namespace osv {

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
    // Never through a symbolic link. A replaced file is made anew, exclusively: whatever stood
    // under its name (a link included) is removed first, and a name that reappears meanwhile
    // is refused rather than written through.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    if (mode == Mode::append) {
        flags |= O_APPEND;
    } else {
        flags |= O_EXCL;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR && errno != EISDIR)
            throw OsError(errorNumber::pathFileAccessError);
    }
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw OsError(errorNumber::pathNotFound);
        throw OsError(errorNumber::pathFileAccessError);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd_, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw writeFailure(put < 0 ? errno : ENOSPC, name_);
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

void OutputFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw writeFailure(errno, name_);
}

}  // namespace osv
