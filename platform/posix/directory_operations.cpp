// The directory operations that go to the file system on POSIX systems.

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/record_file_system.h"

namespace osv::fileSystem {

namespace {

bool refusedByPermissions(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

// lstat rather than stat, so a link is reported as a link, never as what it points to; any
// failure, not only absence, reads as missing.
EntryKind entryKind(const std::filesystem::path& path) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return EntryKind::missing;
    if (S_ISLNK(info.st_mode)) return EntryKind::link;
    return S_ISDIR(info.st_mode) ? EntryKind::directory : EntryKind::other;
}

bool mayWorkIn(const std::filesystem::path& directory) { return ::access(directory.c_str(), X_OK) == 0; }

Outcome makeDirectory(const std::filesystem::path& path) {
    // The 0777 mode is narrowed by the umask; an existing entry or a refusal by permissions is
    // refused, any other failure (a missing parent folder) missing.
    if (::mkdir(path.c_str(), 0777) == 0) return Outcome::done;
    const int error = errno;
    return error == EEXIST || refusedByPermissions(error) ? Outcome::refused : Outcome::missing;
}

Outcome removeFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) return Outcome::done;
    // Only ENOENT counts as missing; every other failure is refused.
    return errno == ENOENT ? Outcome::missing : Outcome::refused;
}

}  // namespace osv::fileSystem
