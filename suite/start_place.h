#pragma once
// Where a program of the suite may start: in a data folder. Started in the folder of the
// programs themselves (a double click on the program file), where none of the suite's data is,
// it would scatter the files it creates among the programs: it says where the data folder is
// expected instead, and creates nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace osv {

// Nothing when the program may start in `home`; else what it says instead (UTF-8, line ends
// included): `home` is `programsFolder` and holds none of the suite's data.
std::optional<std::string> programsFolderRefusal(std::string_view program, const std::filesystem::path& home,
                                                 const std::filesystem::path& programsFolder);

}  // namespace osv
