#pragma once
// Files made read-only for a test, as a copy from a CD or a backup leaves them.

#include <filesystem>
#include <vector>

namespace osv::testing {

// Marks the files read-only the way the system does (POSIX: write permission taken away;
// Windows: the read-only attribute) while it lives, and writable again after, so that the
// temporary directory can be removed. Permissions bind nobody who runs as root on POSIX (as
// the tests do in CI): meanwhile the capabilities that pass over them are set aside, from the
// effective set only, so that they come back after.
class ReadOnlyFiles {
public:
    explicit ReadOnlyFiles(std::vector<std::filesystem::path> files);
    ~ReadOnlyFiles();
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

    // Whether opening each file for writing is refused now (a test that relies on it skips
    // itself when not).
    bool binding() const;

private:
    std::vector<std::filesystem::path> files_;
    unsigned long long setAside_ = 0;  // the capabilities set aside, to take back
};

}  // namespace osv::testing
