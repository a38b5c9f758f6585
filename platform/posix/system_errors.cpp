#include "platform/posix/system_errors.h"

#include <cerrno>
#include <cstring>
#include <type_traits>

namespace osv {

std::string systemMessage(int error) {
    char buffer[256] = "";
    // The GNU strerror_r may return a static string instead of filling the buffer.
    auto result = ::strerror_r(error, buffer, sizeof buffer);
    if constexpr (std::is_same_v<decltype(result), char*>)
        return result ? std::string(result) : std::string(buffer);
    else
        return result == 0 ? std::string(buffer) : "errore " + std::to_string(error);
}

OsError writeFailure(int error, const std::string& target) {
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    return OsError(full ? errorNumber::diskFull : errorNumber::deviceIoError,
                   "Scrittura non riuscita su " + target + ": " + systemMessage(error));
}

}  // namespace osv
