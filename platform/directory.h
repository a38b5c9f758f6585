#pragma once
// The current directory a program carries (not the process's own working directory), with the
// file-system operations the old programs used. Names are resolved case-insensitively against
// what is on disk; a new file or directory gets the name as the program spells it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace osv {

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
};

// The suite home as the programs work in it: its absolute path while every file below it keeps
// well within the system's limit on a path (`longestPath`), else "." (the process's current
// directory, which the home is), so that a home of any depth can be worked in.
inline std::filesystem::path homeToWorkIn(const std::filesystem::path& absoluteHome, std::size_t longestPath) {
    constexpr std::size_t roomBelowHome = 512;  // an archive, a data file, a PDF folder and its file
    return absoluteHome.native().size() + roomBelowHome < longestPath ? absoluteHome : std::filesystem::path(".");
}

// Whether a name is one that Windows keeps for a device (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, with any extension and any case).
bool isReservedDeviceName(const std::string& name);

class Directory {
public:
    // An absolute start, or one relative to the process's current directory (kept so: every
    // path below it is then relative too, however deep the directory lies).
    explicit Directory(std::filesystem::path start);

    const std::filesystem::path& path() const { return path_; }

    // Changes into a subdirectory named relative to the current one, or ".." to the parent.
    // Missing, or a link (a symbolic link, a junction or another reparse point): error 76;
    // refused by the file system: error 75.
    void change(const std::string& name);
    // Creates a subdirectory. Already there (under any case) or refused: error 75; else 76.
    void makeDirectory(const std::string& name);
    // Deletes a file. Missing: error 53; refused: error 75.
    void removeFile(const std::string& name);

    // The entry on disk matching the name without regard to case (an exact match first).
    // A name that is empty, holds a NUL byte or a "/" names nothing; on Windows neither does
    // one with a backslash or ":" or a reserved device name.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    // The matching entry, or where a new one of that name would be created.
    std::filesystem::path resolve(const std::string& name) const;
    // Whether a name is a plain single name usable in this directory.
    static bool isPlainName(const std::string& name);

    // The entries; a symbolic link is never listed as a directory.
    std::vector<DirectoryEntry> list() const;

private:
    std::filesystem::path path_;
};

}  // namespace osv
