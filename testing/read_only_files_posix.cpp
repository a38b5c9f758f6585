/*
 * The POSIX side of ReadOnlyFiles. The constructor removes every write bit from each file, then
 * drops the capabilities that let root write regardless, from the thread's effective set only. The
 * destructor restores what was dropped, then gives only the owner's write bit back. binding()
 * tests the result by really opening each file for writing.
 */
#include "testing/read_only_files.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace osv::testing {

namespace {

// The capabilities that let a process write a file without write permission.
constexpr unsigned long long overriding =
    (1ULL << CAP_DAC_OVERRIDE) | (1ULL << CAP_DAC_READ_SEARCH) | (1ULL << CAP_FOWNER);

// Takes `drop` out of the thread's effective capabilities and puts `restore` back; returns
// which of `drop` were there.
unsigned long long changeEffective(unsigned long long drop, unsigned long long restore) {
    // Version 3 reports the capabilities as two 32-bit words, joined below into one 64-bit mask.
    // If either call fails, 0 is returned, so nothing is restored later.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return 0;
    const unsigned long long effective = data[0].effective | (static_cast<unsigned long long>(data[1].effective) << 32);
    const unsigned long long changed = (effective & ~drop) | restore;
    data[0].effective = static_cast<__u32>(changed);
    data[1].effective = static_cast<__u32>(changed >> 32);
    if (::syscall(SYS_capset, &header, data) != 0) return 0;
    return effective & drop;
}

}  // namespace

ReadOnlyFiles::ReadOnlyFiles(std::vector<fs::path> files) : files_(std::move(files)) {
    for (const auto& file : files_)
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    setAside_ = changeEffective(overriding, 0);
}

ReadOnlyFiles::~ReadOnlyFiles() {
    changeEffective(0, setAside_);
    std::error_code ignored;
    for (const auto& file : files_) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
}

bool ReadOnlyFiles::binding() const {
    for (const auto& file : files_) {
        // There is no O_CREAT or O_TRUNC, so the probe neither creates nor empties a file. One
        // successful open is enough to report that the protection does not bind.
        const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
    }
    return true;
}

}  // namespace osv::testing
