/*
 * Decides whether a name can be shown as it stands and, if not, writes it in the shell's $'...'
 * quoting. A name needs quoting as soon as any position fails printableLength, which accepts only
 * well-formed, shortest-form UTF-8 characters that are not C0 or C1 controls. In the quoted form,
 * printable characters are copied whole, backslashes and quotes get a backslash, the usual C
 * escapes stand for their control bytes, and every other byte becomes a three-digit octal escape.
 */
#include "platform/shown_name.h"

#include <cstdint>
#include <cstdio>

namespace osv {

namespace {

// How many bytes the UTF-8 character at `at` takes when it is a printable one (not a C1
// control, U+0080 to U+009F); 0 when the bytes there are a control byte or not UTF-8.
std::size_t printableLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(at);
    // C0 controls and DEL are refused here, before the multibyte cases.
    if (first < 0x20 || first == 0x7F) return 0;
    if (first < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as not UTF-8.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, code points past U+10FFFF and surrogates are refused. For example, C0 80
    // decodes to 0, which is below the two-byte minimum of 0x80.
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // C1 controls are refused even when correctly encoded, such as C2 85 for U+0085.
    if (code >= 0x80 && code <= 0x9F) return 0;
    return length;
}

bool needsQuoting(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = printableLength(name, at);
        if (length == 0) return true;
        at += length;
    }
    return false;
}

}  // namespace

std::string shownName(std::string_view name) {
    if (!needsQuoting(name)) return std::string(name);
    std::string shown = "$'";
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = printableLength(name, at); length > 0) {
            const char c = name[at];
            // Inside $'...' a backslash or quote would otherwise end or change the quoting, so
            // each gets a backslash in front.
            if (c == '\\' || c == '\'') shown += '\\';
            shown.append(name.substr(at, length));
            at += length;
            continue;
        }
        // Only one byte is consumed on failure, so a bad lead byte followed by valid text resumes
        // at the very next byte.
        const auto byte = static_cast<std::uint8_t>(name[at++]);
        switch (byte) {
            case '\a': shown += "\\a"; break;
            case '\b': shown += "\\b"; break;
            case '\t': shown += "\\t"; break;
            case '\n': shown += "\\n"; break;
            case '\v': shown += "\\v"; break;
            case '\f': shown += "\\f"; break;
            case '\r': shown += "\\r"; break;
            default: {
                char octal[8];
                // Every other byte is written as exactly three octal digits. For example, ESC
                // becomes \033 and 0xFF becomes \377, so "a\x1B[" is shown as $'a\033['.
                std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
                shown += octal;
            }
        }
    }
    return shown + "'";
}

}  // namespace osv
