#include "platform/windows/console_text.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>
#include <windows.h>

#include "platform/user_text_streams.h"

namespace osv::windows {

bool isConsole(void* handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

void writeUserText(void* handle, std::string_view utf8) {
    if (utf8.empty()) return;
    DWORD written = 0;
    if (isConsole(handle)) {
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    ::WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::size_t wholeUtf8Prefix(std::string_view text) {
    // Look back over at most three bytes for the lead byte of the last sequence.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n') sync();
    return c;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= 4096) sync();
    return count;
}

int ConsoleTextBuffer::sync() {
    const std::size_t whole = wholeUtf8Prefix(pending_);
    writeUserText(console_, std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    return 0;
}

}  // namespace osv::windows

namespace osv {

// Only the streams that are console windows are redirected; each gets its old buffer back.
struct UserTextStreams::Redirected {
    struct Stream {
        std::ostream* stream;
        std::unique_ptr<windows::ConsoleTextBuffer> buffer;
        std::streambuf* before;
    };
    std::vector<Stream> streams;
};

UserTextStreams::UserTextStreams() : redirected_(std::make_unique<Redirected>()) {
    const std::pair<std::ostream*, DWORD> standard[] = {{&std::cout, STD_OUTPUT_HANDLE}, {&std::cerr, STD_ERROR_HANDLE}};
    for (const auto& [stream, which] : standard) {
        HANDLE handle = ::GetStdHandle(which);
        if (!windows::isConsole(handle)) continue;
        stream->flush();
        auto buffer = std::make_unique<windows::ConsoleTextBuffer>(handle);
        std::streambuf* before = stream->rdbuf(buffer.get());
        redirected_->streams.push_back({stream, std::move(buffer), before});
    }
}

int UserTextStreams::flushStandardOutput() {
    // Redirected to a file, the bytes go through the C runtime, which keeps errno.
    errno = 0;
    std::cout.flush();
    std::fflush(stdout);
    return std::cout && !std::ferror(stdout) ? 0 : errno;
}

UserTextStreams::~UserTextStreams() {
    for (auto& redirected : redirected_->streams) {
        redirected.stream->flush();
        redirected.stream->rdbuf(redirected.before);
    }
}

}  // namespace osv
