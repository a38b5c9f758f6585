// On POSIX systems the terminal reads UTF-8: the standard streams stay as they are.

#include "platform/user_text_streams.h"

#include <iostream>

namespace osv {

struct UserTextStreams::Redirected {};

UserTextStreams::UserTextStreams() = default;
UserTextStreams::~UserTextStreams() = default;

std::ostream& UserTextStreams::dataOut() { return std::cout; }

}  // namespace osv
