#include "platform/output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/os_error.h"

namespace osv {

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::append ? O_APPEND : O_TRUNC);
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
        if (put < 0) {
            if (errno == EINTR) continue;
            throw OsError(errorNumber::deviceIoError);
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

void OutputFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw OsError(errorNumber::deviceIoError);
}

}  // namespace osv
