#pragma once
// UTF-8 text to a standard handle as the user reads it: a console window gets wide text
// (WriteConsoleW), whatever its code page; a file or a pipe gets the text in the console's
// code page (the one `more`, `find` and `type` read), or the system's OEM code page when the
// program has no console, its lines ending in CR LF.

#include <streambuf>
#include <string>
#include <string_view>

namespace osv::windows {

// Whether the handle (a HANDLE) is a console screen buffer.
bool isConsole(void* handle);

// Writes the text to the handle as above. A UTF-8 sequence cut at the end is written as it is.
// Returns 0, or the system's error code when the write failed.
unsigned long writeUserText(void* handle, std::string_view utf8);
// The code page text to a file or a pipe is written in, and UTF-8 text in it (a character the
// code page lacks becomes its default character).
unsigned userTextCodePage();
std::string inCodePage(std::string_view utf8, unsigned codePage);

// How many bytes at the start of the text end on a whole UTF-8 sequence: the rest waits for
// the bytes that complete it.
std::size_t wholeUtf8Prefix(std::string_view text);

// A stream buffer writing to a standard handle through writeUserText (or, for data, its
// bytes as they are to anything but a console window); a UTF-8 sequence split between two
// writes is kept until it is whole.
class ConsoleTextBuffer : public std::streambuf {
public:
    explicit ConsoleTextBuffer(void* console, bool data = false) : console_(console), data_(data) {}
    ~ConsoleTextBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

public:
    // The system's error code of the first write that failed, 0 when none did.
    unsigned long error() const { return error_; }

private:
    void* console_;
    bool data_;
    std::string pending_;
    unsigned long error_ = 0;
};

}  // namespace osv::windows
