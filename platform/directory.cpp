#include "directory.h"

#include <cerrno>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os_error.h"

namespace fs = std::filesystem;

namespace osv {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool refusedByPermissions(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

Directory::Directory(fs::path start) : path_(fs::absolute(std::move(start)).lexically_normal()) {
    if (path_.has_filename() == false && path_ != path_.root_path()) path_ = path_.parent_path();
}

bool Directory::isPlainName(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos && name.find('/') == std::string::npos;
}

std::optional<fs::path> Directory::find(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    if (name == "." || name == "..") return path_ / name;
    std::error_code ec;
    const fs::path exact = path_ / name;
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

fs::path Directory::resolve(const std::string& name) const {
    if (auto found = find(name)) return *found;
    return path_ / name;
}

void Directory::change(const std::string& name) {
    if (name == "..") {
        if (path_ != path_.root_path()) path_ = path_.parent_path();
        return;
    }
    const auto target = find(name);
    if (!target) throw OsError(errorNumber::pathNotFound);
    struct stat info{};
    if (::stat(target->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw OsError(errorNumber::pathNotFound);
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

std::vector<DirectoryEntry> Directory::list() const {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        DirectoryEntry entry;
        entry.name = it->path().filename().string();
        std::error_code statError;
        entry.isDirectory = it->is_directory(statError);
        if (!entry.isDirectory) {
            entry.size = it->file_size(statError);
            if (statError) entry.size = 0;
        }
        entry.modified = it->last_write_time(statError);
        entries.push_back(std::move(entry));
    }
    if (ec) throw OsError(errorNumber::pathNotFound);
    return entries;
}

}  // namespace osv
