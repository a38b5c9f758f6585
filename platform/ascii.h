#pragma once
// ASCII case folding, the only kind the suite does: the letters A to Z and a to z, every other
// byte or character as it is (CP437 accented letters and the system's wide characters alike).

#include <string>
#include <string_view>

namespace osv::ascii {

template <typename Char>
constexpr Char lower(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <typename Char>
constexpr Char upper(Char c) {
    return (c >= Char('a') && c <= Char('z')) ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

template <typename Char>
std::basic_string<Char> lowerCase(std::basic_string_view<Char> text) {
    std::basic_string<Char> folded(text);
    for (Char& c : folded) c = lower(c);
    return folded;
}
inline std::string lowerCase(std::string_view text) { return lowerCase<char>(text); }

template <typename Char>
std::basic_string<Char> upperCase(std::basic_string_view<Char> text) {
    std::basic_string<Char> folded(text);
    for (Char& c : folded) c = upper(c);
    return folded;
}
inline std::string upperCase(std::string_view text) { return upperCase<char>(text); }

template <typename Char>
bool sameIgnoringCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}
inline bool sameIgnoringCase(std::string_view a, std::string_view b) { return sameIgnoringCase<char>(a, b); }

}  // namespace osv::ascii
