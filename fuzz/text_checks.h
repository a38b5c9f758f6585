#pragma once
// What the fuzz targets of osvdata's listings ask of any text they show: well-formed UTF-8
// with no control character in it (C0, DEL or C1) but the line ends the listing writes itself.
// A control byte from the data that reached a terminal would move its cursor, clear its screen
// or switch its character set.

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace osv::fuzz {

inline void checkShownText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\n') || lead == 0x7F) std::abort();
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > text.size()) std::abort();
        char32_t character = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto follow = static_cast<unsigned char>(text[i + k]);
            if ((follow & 0xC0) != 0x80) std::abort();
            character = (character << 6) | (follow & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            std::abort();
        if (character <= 0x9F) std::abort();  // C1
        i += length;
    }
}

}  // namespace osv::fuzz
