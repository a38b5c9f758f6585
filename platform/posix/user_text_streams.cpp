// On POSIX systems the terminal reads UTF-8: the bytes go out as they are. Standard output is
// written through a buffer of its own, straight to the descriptor, so that the cause of the
// first write that failed (a full disk) is kept for the message that says so.

#include "platform/user_text_streams.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace osv {

namespace {

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    int error() const { return error_; }

protected:
    int overflow(int c) override {
        if (!writeOut()) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return writeOut() ? 0 : -1; }

private:
    bool writeOut() {
        const char* from = pbase();
        while (from < pptr() && error_ == 0) {
            const ssize_t put = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) error_ = put < 0 ? errno : ENOSPC;
            else from += put;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char buffer_[64 * 1024];
};

}  // namespace

struct UserTextStreams::Redirected {
    DescriptorBuffer output{STDOUT_FILENO};
    std::streambuf* before = nullptr;
};

UserTextStreams::UserTextStreams() : redirected_(std::make_unique<Redirected>()) {
    std::cout.flush();
    std::fflush(stdout);
    redirected_->before = std::cout.rdbuf(&redirected_->output);
}

UserTextStreams::~UserTextStreams() {
    std::cout.flush();
    std::cout.rdbuf(redirected_->before);
}

int UserTextStreams::flushStandardOutput() {
    std::cout.flush();
    return redirected_->output.error();
}

std::ostream& UserTextStreams::dataOut() { return std::cout; }

}  // namespace osv
