/*
 * Converts text between byte strings and wide strings with two passes of the Windows conversion
 * calls: the first pass asks for the length, and the second fills a string of exactly that length.
 * The ANSI and UTF-8 widening functions share one helper, while each narrowing direction is
 * written out on its own.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace osv::windows {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text) {
    // Empty text returns at once, since the conversion calls treat a zero length as an error.
    if (text.empty()) return {};
    // With no buffer, the call returns the count of wide characters needed; because the length is
    // given, no terminator is counted or written.
    const int size = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

}  // namespace

std::wstring wideFromAnsi(std::string_view text) { return wideFrom(CP_ACP, text); }

std::wstring wideFromUtf8(std::string_view text) { return wideFrom(CP_UTF8, text); }

std::string ansiFromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                          nullptr);
    return narrow;
}

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace osv::windows
