#pragma once
// A file a tool reads, taken only when it is a regular file. What stands under a name may be
// anything: a folder, a FIFO that nobody writes into (an open would wait for ever), a device
// that never ends (/dev/zero) or has effects when opened. Such names are refused, each with
// words of its own, without waiting and without reading them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace osv {

// What stands under a name, as far as reading it goes.
enum class InputKind { regular, missing, directory, pipe, device, other };

// The user's words for a name that is not a regular file (UTF-8, without the name).
std::string notReadableText(InputKind kind);

class InputFile {
public:
    // Opens a regular file for reading, never waiting. Missing: error 53; a folder, a FIFO, a
    // device or anything else that is not a regular file: error 75; refused by the system:
    // error 75. The detail says why in the user's words, without the name. Supplied by the
    // platform side.
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size when it was opened.
    std::uintmax_t size() const { return size_; }
    // Up to `length` bytes; 0 at the end. A failure: error 57 with the cause.
    std::size_t read(char* buffer, std::size_t length);
    // Exactly `length` bytes unless the end comes first; how many were read.
    std::size_t readFully(char* buffer, std::size_t length);
    // Everything from here to the end. A file that is (or grows) longer than `limit` bytes is
    // not read whole: error 75 with the limit in words.
    std::string readAll(std::uintmax_t limit);

private:
    // read() itself. Supplied by the platform side.
    std::size_t readSome(char* buffer, std::size_t length);

    std::intptr_t handle_ = -1;  // the side's own handle
    std::uintmax_t size_ = 0;
    std::uintmax_t consumed_ = 0;  // read so far
};

// A number of bytes in words: "64 MiB", "1.000 byte".
std::string byteCountText(std::uintmax_t bytes);

}  // namespace osv
