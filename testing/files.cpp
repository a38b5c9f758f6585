#include "testing/files.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace osv::testing {

TemporaryDirectory::TemporaryDirectory() {
    // A random tag keeps test programs running side by side apart; the counter, the
    // directories of one program.
    static const std::string tag = std::to_string(std::random_device{}());
    static std::atomic<int> counter{0};
    const auto base = fs::temp_directory_path();
    for (;;) {
        auto candidate = base / ("osv-test-" + tag + "-" + std::to_string(counter++));
        if (fs::create_directory(candidate)) {
            root_ = candidate;
            break;
        }
    }
    // One level down, so that what a test looks for beside or above the directory lies in a
    // place of its own, not in the system's shared temporary directory.
    path_ = root_ / "home";
    fs::create_directory(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace osv::testing
