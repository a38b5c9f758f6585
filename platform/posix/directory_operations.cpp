// The directory operations that go to the file system: changing, creating, deleting.

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/directory.h"
#include "platform/os_error.h"

namespace osv {

namespace {

bool refusedByPermissions(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

void Directory::change(const std::string& name) {
    if (name == "..") {
        if (path_ != path_.root_path()) path_ = path_.parent_path();
        return;
    }
    const auto target = find(name);
    if (!target) throw OsError(errorNumber::pathNotFound);
    // A symbolic link is no directory of the suite: following one could take the files the
    // program creates there anywhere on the system.
    struct stat info{};
    if (::lstat(target->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw OsError(errorNumber::pathNotFound);
    if (::access(target->c_str(), X_OK) != 0) throw OsError(errorNumber::pathFileAccessError);
    if (name == ".") return;
    path_ = *target;
}

void Directory::makeDirectory(const std::string& name) {
    if (!isPlainName(name)) throw OsError(errorNumber::pathNotFound);
    if (find(name)) throw OsError(errorNumber::pathFileAccessError);
    if (::mkdir((path_ / name).c_str(), 0777) != 0) {
        const int error = errno;
        if (error == EEXIST || refusedByPermissions(error)) throw OsError(errorNumber::pathFileAccessError);
        throw OsError(errorNumber::pathNotFound);
    }
}

void Directory::removeFile(const std::string& name) {
    const auto target = find(name);
    if (!target || name == "." || name == "..") throw OsError(errorNumber::fileNotFound);
    struct stat info{};
    if (::lstat(target->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) throw OsError(errorNumber::pathFileAccessError);
    if (::unlink(target->c_str()) != 0) {
        if (errno == ENOENT) throw OsError(errorNumber::fileNotFound);
        throw OsError(errorNumber::pathFileAccessError);
    }
}

}  // namespace osv
