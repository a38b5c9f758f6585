#include "platform/directory.h"

#include "platform/os_error.h"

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

std::vector<DirectoryEntry> Directory::list() const {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        DirectoryEntry entry;
        entry.name = it->path().filename().string();
        std::error_code statError;
        // A link to a directory is not one of this directory's subdirectories.
        entry.isDirectory = it->is_directory(statError) && !it->is_symlink(statError);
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
