/*
 * Decides whether a suite program may start in `home`. It returns refusal text only when `home` is
 * the same file-system object as `programsFolder` and holds no suite data.
 */
#include "suite/start_place.h"

#include "suite_data/data_folder.h"
#include "suite_data/suite_command_line.h"

namespace fs = std::filesystem;

namespace osv {

std::optional<std::string> programsFolderRefusal(std::string_view program, const fs::path& home,
                                                 const fs::path& programsFolder) {
    std::error_code ec;
    // An empty programs folder, two different folders, or an error while comparing them (for
    // instance a path that does not exist) all let the program start.
    if (programsFolder.empty() || !fs::equivalent(home, programsFolder, ec) || ec) return std::nullopt;
    // A suite installed in its own data folder, programs beside the data, starts as ever.
    if (firstSuiteDataIn(home)) return std::nullopt;
    // Converting through u8string keeps the path's bytes in UTF-8 whatever the platform's native
    // path encoding is.
    const std::u8string folder = home.u8string();
    return std::string(program) + ": questa \xC3\xA8 la cartella dei programmi (" + std::string(folder.begin(), folder.end()) +
           "),\n"
           "non una cartella dei dati: qui non ci sono dati della Gestione O.S.V. e il\n"
           "programma non ne crea. I programmi lavorano nella cartella dei dati, quella con\n" +
           fileName::section + ", " + fileName::archivePointer + " e una cartella per anno (come 2025" +
           std::string(workArchive::suffix) + ").\n" + std::string(launcherUsage);
}

}  // namespace osv
