#pragma once
// What the tests of every layer share: a temporary directory of their own, whole files written
// and read back as bytes, and which system they run on.

#include <filesystem>
#include <string>

namespace osv::testing {

// Whether the tests run on Windows: a case that sets up what only a POSIX file system allows
// (names holding '"', '<' or '>', symbolic links, names that differ only in case) skips itself
// there and says why.
#ifdef _WIN32
inline constexpr bool onWindows = true;
#else
inline constexpr bool onWindows = false;
#endif

// A fresh temporary directory, removed again with everything in it. Its parent is a fresh
// directory too, private to it, and removed with it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

// Writes bytes to a file, whole; throws when it cannot.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
// The bytes of a file, whole; throws when it cannot be read.
std::string readBytes(const std::filesystem::path& path);

}  // namespace osv::testing
