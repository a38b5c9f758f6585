#pragma once
// The command interpreter the old programs handed command lines to, built in: no shell is run.
// It knows the two commands the suite gives it, relative to a program's current directory:
//   dir [PATTERN][>FILE | >>FILE]   a listing in the old style; * and ? wildcards, any case
//   del NAME                        deletes a file (wildcards allowed)
// Its own messages ("File non trovato", ...) are what the console would have shown. Names the
// old file system could not hold (commas, double quotes, "<" or ">", control characters, a
// leading blank) are left out of listings, and shown as "?" in the header's path, so every
// listing line is one item, an entry's line begins with its name, and only the lines of
// directories hold "<DIR>".

#include <optional>
#include <string>
#include <string_view>

#include "platform/os_error.h"

namespace osv {

class Directory;

class CommandInterpreter {
public:
    explicit CommandInterpreter(Directory& directory);

    // Runs one command line; 0 when it did what it was asked, non-zero otherwise. Its failures
    // are its own: a message (in the redirected file too, when there is one) and a non-zero
    // status, never an error raised to the caller.
    int run(std::string_view commandLine);
    // The message the last command showed on the console ("" when it showed none); for a
    // listing that was not redirected, the listing itself.
    const std::string& lastMessage() const { return lastMessage_; }
    // Why the last command's redirection failed: its file could not be made, or not written
    // whole (the number and the detail of the failure). Nothing when it did not fail.
    const std::optional<OsError>& redirectionFailure() const { return redirectionFailure_; }

    // Whether a name matches a pattern with * and ? the old way, without regard to case.
    // A name without a dot also matches as if it ended in one ("*.*" takes every name).
    static bool matchesPattern(std::string_view pattern, std::string_view name);

    static constexpr std::string_view fileNotFound = "File non trovato";
    static constexpr std::string_view badCommand = "Comando o nome di file non valido";
    static constexpr std::string_view accessDenied = "Accesso negato";

private:
    int listDirectory(std::string_view arguments);
    int deleteFiles(std::string_view arguments);
    std::string listingText(std::string_view pattern, bool& anyMatch) const;

    Directory& directory_;
    std::string lastMessage_;
    std::optional<OsError> redirectionFailure_;
};

}  // namespace osv
