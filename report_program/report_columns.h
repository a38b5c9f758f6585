#pragma once
// Cutting report lines and the column header into what a window row or a table row shows.

#include <string>
#include <string_view>

namespace osv {

// Characters first .. first + count - 1 of text (counted from 1), padded with blanks to
// exactly count characters where the text is shorter.
inline std::string textColumns(std::string_view text, int first, int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    const auto from = static_cast<std::size_t>(first > 1 ? first - 1 : 0);
    if (from < text.size()) out.append(text.substr(from, static_cast<std::size_t>(count)));
    out.resize(static_cast<std::size_t>(count), ' ');
    return out;
}

// n blanks (none for n <= 0).
inline std::string blanks(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

}  // namespace osv
