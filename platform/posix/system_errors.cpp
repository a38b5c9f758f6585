#include "platform/posix/system_errors.h"

#include <cerrno>
#include <system_error>

#include "platform/shown_name.h"
#include "platform/system_error_text.h"

namespace osv {

std::string systemMessage(int error) {
    // errno values are the portable conditions themselves; a quota is a full disk to the user.
    const int condition = error == EDQUOT ? ENOSPC : error;
    return systemErrorText(static_cast<std::errc>(condition), error);
}

std::string nativeSystemErrorText(long code) { return systemMessage(static_cast<int>(code)); }

OsError writeFailure(int error, const std::string& target) {
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    return OsError(full ? errorNumber::diskFull : errorNumber::deviceIoError,
                   "Scrittura non riuscita su " + shownName(target) + ": " + systemMessage(error));
}

}  // namespace osv
