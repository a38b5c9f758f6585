#pragma once
// What osvdata's commands share: finding a data file whose name may be in upper case (data
// copied from DOS), reading it (only when it is a regular file), its name in messages, and its
// code page 437 text shown as UTF-8.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input_file.h"
#include "platform/output_policy.h"
#include "platform/record_file.h"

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

// A path as the tools' messages show it: control bytes escaped, never raw on the terminal.
std::string named(const std::filesystem::path& path);

// A file that could not be read, and why (the detail of the failure): the words every command
// uses, without "osvdata: ".
std::string cannotRead(const std::filesystem::path& path, const std::string& why);

// The longest captured print-out the tools read whole: a letter is some 10 KB, so this holds
// thousands of them; a longer file is refused rather than held in memory.
constexpr std::uintmax_t longestPrintOut = 64 * 1024 * 1024;

// Opens FILE (found in any case) for reading; `found` is its path. Missing, a folder, a FIFO,
// a device or unreadable: nullptr, and why on err ("osvdata: FILE: ...").
std::unique_ptr<InputFile> openInput(const std::filesystem::path& given, std::filesystem::path& found,
                                     std::ostream& err);

// A data file read one record at a time, in constant memory.
class RecordStream {
public:
    RecordStream(InputFile& file, std::size_t length) : file_(file), record_(length, '\0') {}
    // The next whole record; nullopt at the end (what is left of a record cut short is rest()).
    std::optional<std::string_view> next();
    // The bytes after the last whole record, once next() has given nullopt.
    std::string_view rest() const { return std::string_view(record_).substr(0, rest_); }

private:
    InputFile& file_;
    std::string record_;
    std::size_t rest_ = 0;
    bool ended_ = false;
};

// PRNQUOTE holds the lock of the report work file for its whole run, rebuilding the report in
// place. A reader shares the lock while it reads (`held` keeps it), so the lines it reads are
// all of one report; false while PRNQUOTE holds it. A file that cannot be opened for writing
// is not being rebuilt either: it is read without a lock.
bool lockReportForReading(const std::filesystem::path& reportFile, RecordFile& held);
// Tells on err that the report is being rebuilt and nothing was read.
void sayReportBeingRebuilt(const std::filesystem::path& reportFile, std::ostream& err);
// PRNQUOTE deletes its report when it ends normally and holds the file while it runs: a report
// that no running PRNQUOTE holds was left by a run that ended on an error. Says so, with when it
// was written ("" for a report a running PRNQUOTE holds). `held` is the file as
// lockReportForReading opened it.
std::string earlierRunNote(const std::filesystem::path& reportFile, RecordFile& held);

// The report's last line: its rebates line. Lines after it, when the file holds any, are left
// from an earlier, longer report (PRNQUOTE writes a report over the last one without
// shortening the file).
bool endsReport(std::string_view reportLine);
// What those lines are, for a note: "N righe dopo la fine del prospetto ...".
std::string leftoverLinesText(std::uintmax_t count);

// Code page 437 bytes as UTF-8; a zero byte (read past the end of a file) as \0.
std::string utf8Of(std::string_view bytes);

// What an error that ends a command says, UTF-8: system errors (a file-system call's with its
// path) and a lack of memory in the suite's Italian words, the tools' own messages as they are.
std::string errorText(const std::exception& error);

// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

}  // namespace osv::dataFiles
