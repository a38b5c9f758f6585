#pragma once
// What the entry point on a real terminal adds to platform/full_screen_program.h: the start in
// a current directory that may have gone.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/full_screen_program.h"

namespace osv {

namespace startText {
constexpr const char* directoryGone =
    "La cartella corrente non esiste pi\xC3\xB9 (\xC3\xA8 stata cancellata o spostata): "
    "tornare nella cartella dei dati e riavviare il programma.";
constexpr const char* directoryUnreadable = "Impossibile leggere la cartella corrente: ";
}  // namespace startText

// The suite home a program starts in: the current directory. When the system cannot give it,
// nothing, and the message (UTF-8) says why.
std::optional<std::filesystem::path> startingDirectory(std::string& message);

}  // namespace osv
