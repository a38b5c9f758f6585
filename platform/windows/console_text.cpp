/*
 * Converts UTF-8 text for a Windows standard handle: a console window gets wide characters, and a
 * file or pipe gets the console's code page (or the OEM one) with CR LF line ends.
 * ConsoleTextBuffer gathers stream output in pending_ and writes it out on a newline passed
 * through overflow, once 4096 bytes are held, or on a flush. It keeps back a UTF-8 sequence that
 * has been cut at the end. UserTextStreams puts such buffers behind cout and cerr for its
 * lifetime, and dataOut adds a third one for raw data bytes.
 */
#include "platform/windows/console_text.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>
#include <windows.h>

#include "platform/user_text_streams.h"
#include "platform/windows/wide_text.h"

namespace osv::windows {

bool isConsole(void* handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

unsigned long writeUserText(void* handle, std::string_view utf8) {
    if (utf8.empty()) return 0;
    DWORD written = 0;
    if (isConsole(handle)) {
        const std::wstring wide = wideFromUtf8(utf8);
        return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ? 0
                                                                                                   : ::GetLastError();
    }
    // Lines end as Windows text files end them, for Notepad as for `type`.
    std::string text;
    for (const char c : inCodePage(utf8, userTextCodePage())) {
        // A CR is added only where none comes just before: "a\n" becomes "a\r\n", while "a\r\n"
        // stays as it is.
        if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
        text += c;
    }
    if (!::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return ::GetLastError();
    // A write that reports success but writes fewer bytes than asked is reported as
    // ERROR_DISK_FULL.
    return written == text.size() ? 0 : ERROR_DISK_FULL;
}

unsigned userTextCodePage() {
    const UINT console = ::GetConsoleOutputCP();
    // GetConsoleOutputCP gives 0 when the process has no console, so the OEM code page is used
    // instead.
    return console != 0 ? console : ::GetOEMCP();
}

std::string inCodePage(std::string_view utf8, unsigned codePage) {
    if (codePage == CP_UTF8 || utf8.empty()) return std::string(utf8);
    const std::wstring wide = wideFromUtf8(utf8);
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    // When the code page cannot be converted to, the UTF-8 bytes are written unchanged.
    if (length <= 0) return std::string(utf8);  // a code page the system cannot write
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::size_t wholeUtf8Prefix(std::string_view text) {
    // Look back over at most three bytes for the lead byte of the last sequence.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        // Example: text ending E2 82. At back=1, 0x82 is a continuation byte; at back=2, 0xE2
        // starts a 3-byte sequence, 3 > 2, so the last two bytes wait. A complete 3-byte sequence
        // gives 3, which is not > 3, so the whole text is written.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
    // EOF is answered with not_eof, so the stream does not count it as a failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n') sync();
    return c;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    // A newline inside a block does not flush it; only the size limit or sync does.
    if (pending_.size() >= 4096) sync();
    return count;
}

int ConsoleTextBuffer::sync() {
    unsigned long error = 0;
    // Data bound for a file or pipe is written whole, even a cut UTF-8 tail, with no conversion.
    if (data_ && !isConsole(console_)) {
        DWORD written = 0;
        if (!pending_.empty() &&
            !::WriteFile(console_, pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr))
            error = ::GetLastError();
        else if (written != pending_.size())
            error = ERROR_DISK_FULL;
        pending_.clear();
    } else {
        const std::size_t whole = wholeUtf8Prefix(pending_);
        error = writeUserText(console_, std::string_view(pending_).substr(0, whole));
        // A cut sequence stays at the front of pending_ until later bytes complete it.
        pending_.erase(0, whole);
    }
    // The first failure is kept, for the message that says the output was lost.
    if (error != 0 && error_ == 0) error_ = error;
    // Returning -1 lets the stream's flush report the failure.
    return error == 0 ? 0 : -1;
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
    std::unique_ptr<windows::ConsoleTextBuffer> dataBuffer;
    std::unique_ptr<std::ostream> data;
};

UserTextStreams::UserTextStreams() : redirected_(std::make_unique<Redirected>()) {
    const std::pair<std::ostream*, DWORD> standard[] = {{&std::cout, STD_OUTPUT_HANDLE}, {&std::cerr, STD_ERROR_HANDLE}};
    for (const auto& [stream, which] : standard) {
        HANDLE handle = ::GetStdHandle(which);
        // Any valid standard handle is redirected: consoles, files and pipes alike.
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
        // The flush sends text already buffered through the old buffer first, so the output keeps
        // its order.
        stream->flush();
        auto buffer = std::make_unique<windows::ConsoleTextBuffer>(handle);
        std::streambuf* before = stream->rdbuf(buffer.get());
        redirected_->streams.push_back({stream, std::move(buffer), before});
    }
}

std::ostream& UserTextStreams::dataOut() {
    if (!redirected_->data) {
        std::cout.flush();
        // The data buffer writes to the same handle as cout, so cout is flushed first to keep the
        // order.
        redirected_->dataBuffer = std::make_unique<windows::ConsoleTextBuffer>(::GetStdHandle(STD_OUTPUT_HANDLE), true);
        redirected_->data = std::make_unique<std::ostream>(redirected_->dataBuffer.get());
    }
    return *redirected_->data;
}

int UserTextStreams::flushStandardOutput() {
    unsigned long error = 0;
    if (redirected_->data) {
        redirected_->data->flush();
        error = redirected_->dataBuffer->error();
    }
    for (auto& redirected : redirected_->streams) {
        if (redirected.stream != &std::cout) continue;
        redirected.stream->flush();
        // The data buffer's error comes first, and cout's is used only when the data buffer has
        // none.
        if (error == 0) error = redirected.buffer->error();
    }
    return static_cast<int>(error);
}

UserTextStreams::~UserTextStreams() {
    if (redirected_->data) redirected_->data->flush();
    for (auto& redirected : redirected_->streams) {
        redirected.stream->flush();
        // The old buffer goes back before the ConsoleTextBuffer owned here is destroyed along with
        // redirected_.
        redirected.stream->rdbuf(redirected.before);
    }
}

}  // namespace osv
