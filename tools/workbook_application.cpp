/*
 * Rewrites the application name recorded in an in-memory ZIP archive's docProps/app.xml member and
 * reports success. setWorkbookApplication reads the end record and the central directory into
 * Member entries, then memberText pulls out the app member's text. The function puts the escaped
 * name between the Application tags, then rebuilds the archive. It drops the old member's bytes,
 * moves the following members down, appends the new text stored uncompressed, and writes the
 * directory again with patched offsets. On any false return the archive passed in is left
 * unchanged.
 */
#include "tools/workbook_application.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace osv::spreadsheetExport {

namespace {

constexpr std::string_view appMember = "docProps/app.xml";
constexpr std::uint32_t localSignature = 0x04034b50, centralSignature = 0x02014b50, endSignature = 0x06054b50;
constexpr std::size_t localHeaderSize = 30, centralHeaderSize = 46, endRecordSize = 22;

// Little-endian read, as ZIP fields are stored: bytes 50 4B 03 04 give 0x04034b50, because the
// highest byte is shifted in first.
std::uint32_t read(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

void put(std::string& out, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) out += static_cast<char>(value >> (8 * k) & 0xFF);
}

void patch(std::string& out, std::size_t at, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k) & 0xFF);
}

// Works character by character, so an input "&" becomes "&amp;" exactly once.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

struct Member {
    std::size_t central = 0;  // where its central directory entry starts
    // Full length of the central entry: the 46 fixed bytes plus name, extra and comment.
    std::size_t centralSize = 0;
    std::size_t local = 0;    // where its local header starts
    std::string name;
};

constexpr std::string_view applicationOpen = "<Application>", applicationClose = "</Application>";

// A member's text: stored, or deflated as the library writes it; "" when it cannot be read.
std::string memberText(std::string_view bytes, const Member& m) {
    // Compression method, then the compressed and uncompressed sizes, all taken from the central
    // entry.
    const std::uint32_t method = read(bytes, m.central + 10, 2);
    const std::size_t packed = read(bytes, m.central + 20, 4), unpacked = read(bytes, m.central + 24, 4);
    // File data starts after the local header's own name and extra fields, whose lengths can
    // differ from the central entry's.
    const std::size_t data = m.local + localHeaderSize + read(bytes, m.local + 26, 2) + read(bytes, m.local + 28, 2);
    // Rejects data that runs past the buffer and texts over 1 MiB (1 << 20 bytes).
    if (data + packed > bytes.size() || unpacked > (1u << 20)) return {};
    if (method == 0) return std::string(bytes.substr(data, packed));
    if (method != Z_DEFLATED) return {};
    std::string text(unpacked, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, which is how ZIP stores
    // deflated members.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + data));
    stream.avail_in = static_cast<uInt>(packed);
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(unpacked);
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Text is kept only if the stream ended and produced exactly the recorded size; an empty
    // result makes the tag search below fail.
    return result == Z_STREAM_END && stream.total_out == unpacked ? text : std::string();
}

}  // namespace

bool setWorkbookApplication(std::string& zip, const std::string& application) {
    const std::string_view bytes(zip);
    if (bytes.size() < endRecordSize) return false;
    // The end record: last in the file (the library writes no comment after it).
    const std::size_t end = bytes.size() - endRecordSize;
    if (read(bytes, end, 4) != endSignature) return false;
    const std::uint32_t count = read(bytes, end + 10, 2);
    const std::size_t directorySize = read(bytes, end + 12, 4), directory = read(bytes, end + 16, 4);
    // The directory must end exactly where the end record starts. 0xFFFF and 0xFFFFFFFF mark Zip64
    // records, which are rejected.
    if (directory + directorySize != end || count == 0xFFFF || directory == 0xFFFFFFFF) return false;

    std::vector<Member> members;
    // Entries lie back to back, so each one starts where the previous one's centralSize ends.
    for (std::size_t at = directory; members.size() < count;) {
        if (at + centralHeaderSize > end || read(bytes, at, 4) != centralSignature) return false;
        const std::size_t nameLength = read(bytes, at + 28, 2), extra = read(bytes, at + 30, 2),
                          comment = read(bytes, at + 32, 2);
        Member m{at, centralHeaderSize + nameLength + extra + comment, read(bytes, at + 42, 4),
                 std::string(bytes.substr(at + centralHeaderSize, nameLength))};
        // Each local header must lie before the directory and carry its signature.
        if (m.local >= directory || read(bytes, m.local, 4) != localSignature) return false;
        members.push_back(std::move(m));
        at += members.back().centralSize;
    }
    std::size_t app = members.size();
    // If a name is duplicated, the last entry wins.
    for (std::size_t k = 0; k < members.size(); ++k)
        if (members[k].name == appMember) app = k;
    if (app == members.size()) return false;

    // Where the app member's bytes end: at the next member's local header, or the directory.
    std::size_t appEnd = directory;
    // The smallest local offset above the app member's. If the app member is at 1000 and the next
    // is at 1500, removed is 500.
    for (const Member& m : members)
        if (m.local > members[app].local) appEnd = std::min(appEnd, m.local);
    const std::size_t removed = appEnd - members[app].local;

    // The library's member, inflated, with its application named again.
    std::string text = memberText(bytes, members[app]);
    const std::size_t open = text.find(applicationOpen), close = text.find(applicationClose);
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    // Replaces only what lies between the tags. The tags themselves stay.
    text.replace(open + applicationOpen.size(), close - open - applicationOpen.size(), xmlEscaped(application));
    // CRC of the uncompressed text, seeded with zlib's initial value.
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    const auto size = static_cast<std::uint32_t>(text.size());

    std::string out;
    out.reserve(zip.size() + text.size());
    out.append(bytes.substr(0, members[app].local));
    // Copies the members that followed the app member, so they shift down by removed.
    out.append(bytes.substr(appEnd, directory - appEnd));
    // The new member, stored as it is, after the others.
    const std::size_t newLocal = out.size();
    const std::string_view centralEntry = bytes.substr(members[app].central, members[app].centralSize);
    put(out, localSignature, 4);
    put(out, 20, 2);                                  // version needed
    // Zero flags clear the data-descriptor bit, so the sizes written here are final.
    put(out, 0, 2);                                   // flags
    put(out, 0, 2);                                   // stored
    out.append(centralEntry.substr(12, 4));           // time and date as the library set them
    put(out, crc, 4);
    // Stored data has equal compressed and uncompressed sizes.
    put(out, size, 4);
    put(out, size, 4);
    put(out, static_cast<std::uint32_t>(appMember.size()), 2);
    put(out, 0, 2);
    out.append(appMember);
    out.append(text);

    const std::size_t newDirectory = out.size();
    // Keeps the original directory order. Only offsets and the app entry's fields change.
    for (std::size_t k = 0; k < members.size(); ++k) {
        const Member& m = members[k];
        const std::size_t at = out.size();
        out.append(bytes.substr(m.central, m.centralSize));
        if (k == app) {
            patch(out, at + 6, 20, 2);
            patch(out, at + 8, 0, 2);
            patch(out, at + 10, 0, 2);
            patch(out, at + 16, crc, 4);
            patch(out, at + 20, size, 4);
            patch(out, at + 24, size, 4);
            // Points the app entry at the header appended above.
            patch(out, at + 42, static_cast<std::uint32_t>(newLocal), 4);
        } else if (m.local > members[app].local) {
            // A member at 1500 moves to 1000 when removed is 500.
            patch(out, at + 42, static_cast<std::uint32_t>(m.local - removed), 4);
        }
    }
    const std::size_t newEnd = out.size();
    // The end record is copied with its member count unchanged, because the count of members is
    // the same. Only its directory size and offset are patched.
    out.append(bytes.substr(end));
    patch(out, newEnd + 12, static_cast<std::uint32_t>(newEnd - newDirectory), 4);
    patch(out, newEnd + 16, static_cast<std::uint32_t>(newDirectory), 4);
    // The result is dropped if it outgrows 32-bit offsets.
    if (out.size() > 0xFFFFFFFFu) return false;
    zip = std::move(out);
    return true;
}

}  // namespace osv::spreadsheetExport
