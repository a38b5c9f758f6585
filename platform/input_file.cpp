/*
 * Gives the user's words for names that cannot be read and for byte counts, and builds the reading
 * loops on the side's readSome. read adds every byte it returns to `consumed_`. readAll compares
 * that count with the size taken at open, so it can refuse an over-long file before reading any of
 * it.
 */
#include "platform/input_file.h"

#include "platform/os_error.h"

namespace osv {

std::string notReadableText(InputKind kind) {
    switch (kind) {
        // A regular file has no refusal text and falls through to the empty result.
        case InputKind::regular: break;
        case InputKind::missing: return "file non trovato";
        case InputKind::directory: return "\xC3\xA8 una cartella, non un file";
        case InputKind::pipe: return "\xC3\xA8 una FIFO (un canale tra programmi), non un file: non viene letta";
        case InputKind::device: return "\xC3\xA8 un dispositivo, non un file: non viene letto";
        case InputKind::other: return "non \xC3\xA8 un file normale: non viene letto";
    }
    return {};
}

std::string byteCountText(std::uintmax_t bytes) {
    constexpr std::uintmax_t mebibyte = 1024 * 1024;
    // 67108864 bytes gives "64 MiB"; 1048577 is not a whole number of MiB and goes on to the digit
    // form.
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    std::string digits = std::to_string(bytes);
    // A dot goes in every three digits, counting from the right: "1000" gets one at position 1 and
    // becomes "1.000", and the loop stops at 1.
    for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
    return digits + " byte";
}

std::size_t InputFile::read(char* buffer, std::size_t length) {
    const std::size_t got = readSome(buffer, length);
    consumed_ += got;
    return got;
}

std::size_t InputFile::readFully(char* buffer, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const std::size_t got = read(buffer + done, length - done);
        // A read of 0 is the end of the file, so the count returned can be less than `length`.
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::string InputFile::readAll(std::uintmax_t limit) {
    const auto tooLong = [&] {
        return OsError(errorNumber::pathFileAccessError,
                       "\xC3\xA8 pi\xC3\xB9 lungo di " + byteCountText(limit) + ", il massimo che si legge: non viene letto");
    };
    // The size test is made only while `consumed_` is below `size_`, so the unsigned subtraction
    // cannot wrap when a file that grew has been read past its first size.
    if (size_ > consumed_ && size_ - consumed_ > limit) throw tooLong();
    std::string bytes;
    if (size_ > consumed_) bytes.reserve(static_cast<std::size_t>(size_ - consumed_));
    char piece[64 * 1024];
    for (;;) {
        const std::size_t got = read(piece, sizeof piece);
        if (got == 0) break;
        // Checked before each append, so a file that grows past `limit` during the read is
        // refused, and `bytes` never holds more than `limit`.
        if (bytes.size() + got > limit) throw tooLong();
        bytes.append(piece, got);
    }
    return bytes;
}

}  // namespace osv
