#include "platform/posix/terminal_description.h"

// Kept apart: the terminal description header defines a macro for every capability name.
#include <curses.h>
#include <term.h>

namespace osv {

TerminalDescription lookUpTerminal(int outputDescriptor) {
    int error = 0;
    // The window's own size, never LINES and COLUMNS from the environment (a huge COLUMNS
    // would make the description fail to load).
    ::use_env(FALSE);
    ::use_tioctl(TRUE);
    if (::setupterm(nullptr, outputDescriptor, &error) != OK) return TerminalDescription::unknown;
    const char* addressing = ::tigetstr("cup");
    const bool addressable = addressing != nullptr && addressing != reinterpret_cast<const char*>(-1) &&
                             *addressing != '\0' && ::tigetflag("hc") <= 0 && ::tigetflag("gn") <= 0;
    ::del_curterm(cur_term);
    return addressable ? TerminalDescription::drawable : TerminalDescription::notAddressable;
}

}  // namespace osv
