// Files a tool reads, on POSIX systems: looked at before they are opened, opened without
// waiting, and looked at again once open (the name may have changed meanwhile).

#include "platform/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/system_errors.h"

namespace osv {

namespace {

InputKind kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return InputKind::regular;
    if (S_ISDIR(info.st_mode)) return InputKind::directory;
    if (S_ISFIFO(info.st_mode)) return InputKind::pipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return InputKind::device;
    return InputKind::other;
}

[[noreturn]] void refuse(InputKind kind) {
    throw OsError(kind == InputKind::missing ? errorNumber::fileNotFound : errorNumber::pathFileAccessError,
                  notReadableText(kind));
}

[[noreturn]] void refuseForError(int error) {
    if (error == ENOENT || error == ENOTDIR) refuse(InputKind::missing);
    throw OsError(errorNumber::pathFileAccessError, systemMessage(error));
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) {
    // A device is never opened (opening one may act on it), a FIFO never waited for.
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) refuseForError(errno);
    if (kindOf(info) != InputKind::regular) refuse(kindOf(info));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) refuseForError(errno);
    if (::fstat(fd, &info) != 0 || kindOf(info) != InputKind::regular) {
        const InputKind kind = kindOf(info);
        ::close(fd);
        refuse(kind == InputKind::regular ? InputKind::other : kind);
    }
    // Reads of a regular file never wait; the flag is taken off all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle_ = fd;
    size_ = static_cast<std::uintmax_t>(info.st_size);
}

InputFile::~InputFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::size_t InputFile::readSome(char* buffer, std::size_t length) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, length);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        throw OsError(errorNumber::deviceIoError, systemMessage(errno));
    }
}

}  // namespace osv
