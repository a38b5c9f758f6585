#include "platform/directory.h"

#include "platform/ascii.h"
#include "platform/os_error.h"
#include "platform/record_file_system.h"

namespace fs = std::filesystem;

namespace osv {

bool isReservedDeviceName(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    stem = ascii::upperCase(stem);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

Directory::Directory(fs::path start) : path_(std::move(start).lexically_normal()) {
    // A relative start stays relative to the process's own current directory: a home deeper
    // than the system's limit on a path is only reached that way.
    if (path_.empty()) path_ = ".";
    if (path_.has_filename() == false && path_ != path_.root_path()) path_ = path_.parent_path();
}

bool Directory::isPlainName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('/') != std::string::npos) return false;
    if constexpr (fs::path::preferred_separator == '\\') {
        // Windows also takes "\" as a separator, "C:" as a drive, and names a device by a
        // reserved name whatever the extension ("lpt1.prn" is the printer port).
        if (name.find_first_of("\\:") != std::string::npos) return false;
        if (isReservedDeviceName(name)) return false;
    }
    return true;
}

void Directory::change(const std::string& name) {
    if (name == "..") {
        if (path_ != path_.root_path()) path_ = path_.parent_path();
        return;
    }
    const auto target = find(name);
    if (!target) throw OsError(errorNumber::pathNotFound);
    // A link (a symbolic link, a junction) is no directory of the suite: following one could
    // take the files the program creates there anywhere on the system.
    if (fileSystem::entryKind(*target) != fileSystem::EntryKind::directory) throw OsError(errorNumber::pathNotFound);
    if (!fileSystem::mayWorkIn(*target)) throw OsError(errorNumber::pathFileAccessError);
    if (name == ".") return;
    path_ = *target;
}

void Directory::makeDirectory(const std::string& name) {
    if (!isPlainName(name)) throw OsError(errorNumber::pathNotFound);
    if (find(name)) throw OsError(errorNumber::pathFileAccessError);
    switch (fileSystem::makeDirectory(path_ / name)) {
        case fileSystem::Outcome::done:
            return;
        case fileSystem::Outcome::refused:
            throw OsError(errorNumber::pathFileAccessError);
        case fileSystem::Outcome::missing:
            break;
    }
    throw OsError(errorNumber::pathNotFound);
}

void Directory::removeFile(const std::string& name) {
    const auto target = find(name);
    if (!target || name == "." || name == "..") throw OsError(errorNumber::fileNotFound);
    if (fileSystem::entryKind(*target) == fileSystem::EntryKind::directory) throw OsError(errorNumber::pathFileAccessError);
    switch (fileSystem::removeFile(*target)) {
        case fileSystem::Outcome::done:
            return;
        case fileSystem::Outcome::missing:
            throw OsError(errorNumber::fileNotFound);
        case fileSystem::Outcome::refused:
            break;  // read-only, in use, refused
    }
    throw OsError(errorNumber::pathFileAccessError);
}

std::optional<fs::path> Directory::find(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    if (name == "." || name == "..") return path_ / name;
    std::error_code ec;
    // Where the file system itself matches any case (Windows), the exact path would be found
    // under the program's spelling: the entry is looked up so its name is the one on disk.
    if constexpr (fs::path::preferred_separator == '/') {
        const fs::path exact = path_ / name;
        if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
    }
    // Compared in the file system's own characters (wide on Windows), so the program's name
    // goes through the same conversion as when a file of that name is created.
    using Native = fs::path::string_type;
    const Native wanted = fs::path(name).native();
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        const Native onDisk = it->path().filename().native();
        if (ascii::sameIgnoringCase<Native::value_type>(onDisk, wanted)) return it->path();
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
