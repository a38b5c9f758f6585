#pragma once
// A file name (or a setting that names a file or a command) as a message shows it. A name may
// hold any byte but "/" and NUL; one holding an escape sequence written raw would act on the
// user's terminal (change its title, its colours, what it reports back). Such a name is shown
// quoted as a shell writes it, $'...', with its control bytes and the bytes that are not
// UTF-8 as escapes ("\033", "\a", "\n", "\ooo"): the same bytes, told, never obeyed.

#include <string>
#include <string_view>

namespace osv {

// The name as it is when every byte of it is printable UTF-8 (accents included); otherwise
// $'...' with the escapes above, and "\\" and "\'" for a backslash and a quote.
std::string shownName(std::string_view name);

}  // namespace osv
