#pragma once
// Whether a folder holds the suite's data: a data file, or a work archive, under any case of its
// name (data copied from DOS is in upper case). The programs decide by it whether they stand in
// their own folder by mistake, and the demo whether a folder is a data folder it must not touch.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "suite_data/suite_names.h"

namespace osv {

// Whether an entry of that name is data of the suite: one of its data files, or a directory
// named as a work archive is (anything ending in the work-archive suffix).
inline bool isSuiteDataName(std::string_view name, bool isDirectory) {
    if (isDirectory)
        return name.size() > workArchive::suffix.size() &&
               ascii::sameIgnoringCase(name.substr(name.size() - workArchive::suffix.size()), workArchive::suffix);
    for (const std::string_view data : suiteDataFileNames)
        if (ascii::sameIgnoringCase(name, data)) return true;
    return false;
}

// The first entry of the folder that is data of the suite, as it is named on disk; nothing when
// the folder holds none (or cannot be listed).
inline std::optional<std::string> firstSuiteDataIn(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        const bool isDirectory = it->is_directory(statError) && !it->is_symlink(statError);
        const std::string name = it->path().filename().string();
        if (isSuiteDataName(name, isDirectory)) return name;
    }
    return std::nullopt;
}

}  // namespace osv
