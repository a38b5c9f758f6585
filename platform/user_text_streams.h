#pragma once
// Standard output and error as the user reads them. The suite's own texts are UTF-8. While an
// object of this class lives, text written through std::cout and std::cerr reaches the user's
// screen with its accents right: on Windows a console window reads its own code page, so the
// text goes to it as wide characters; redirected to a file or a pipe it is written in the
// console's code page, as `more`, `find` and `type` read it. Elsewhere nothing changes.

#include <iosfwd>
#include <memory>

namespace osv {

class UserTextStreams {
public:
    UserTextStreams();
    ~UserTextStreams();
    UserTextStreams(const UserTextStreams&) = delete;
    UserTextStreams& operator=(const UserTextStreams&) = delete;

    // Standard output for data whose bytes are their own (a CSV table, UTF-8 with its mark):
    // to a file or a pipe as they are, whatever the code page; to a console window as text.
    std::ostream& dataOut();

private:
    struct Redirected;
    std::unique_ptr<Redirected> redirected_;
};

}  // namespace osv
