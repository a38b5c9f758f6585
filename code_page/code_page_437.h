#pragma once
// Code page 437 <-> Unicode, through one 256-entry table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osv::cp437 {

// The glyph shown for a byte: 0x00 as a blank, 1-31 and 127 as their pictures, 0xFF as U+00A0.
char32_t toUnicode(std::uint8_t byte);
// The byte for a character, if code page 437 has it (control characters map to themselves).
std::optional<std::uint8_t> fromUnicode(char32_t character);

// Whole texts: CP437 bytes to UTF-8, and UTF-8 to CP437 (unknown characters become '?').
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);
// One code point as UTF-8.
std::string encodeUtf8(char32_t character);

}  // namespace osv::cp437
