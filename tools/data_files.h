#pragma once
// What osvdata's commands share: finding a data file whose name may be in upper case (data
// copied from DOS), reading it whole, and its code page 437 text shown as UTF-8.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/output_policy.h"

namespace osv::dataFiles {

// Exit statuses of osvdata.
namespace status {
constexpr int fine = 0;
constexpr int faultsFound = 1;  // done, but something in the data is wrong (pointed out)
constexpr int failed = 2;       // not done: bad usage, unknown or missing file, nothing written
}  // namespace status

std::string lowerCased(std::string text);


// The path as given, or with each missing component matched without regard to case.
std::optional<std::filesystem::path> resolveIgnoringCase(const std::filesystem::path& path);

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Code page 437 bytes as UTF-8; a zero byte (read past the end of a file) as \0.
std::string utf8Of(std::string_view bytes);

// What an error that ends a command says, UTF-8: system errors (a file-system call's with its
// path) and a lack of memory in the suite's Italian words, the tools' own messages as they are.
std::string errorText(const std::exception& error);

// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

}  // namespace osv::dataFiles
