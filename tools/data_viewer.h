#pragma once
// Shows a data file of the suite as a readable listing: the fields of every record by name,
// code page 437 text as UTF-8, and what the programs would trip over pointed out.

#include <filesystem>
#include <iosfwd>

namespace osv::dataViewer {

namespace status {
constexpr int fine = 0;
constexpr int faultsFound = 1;  // shown, but something in the data is wrong (pointed out)
constexpr int failed = 2;       // not shown: bad usage, unknown or missing file
}  // namespace status

// Lists the file (its name tells the layout, without regard to case) on out; problems found
// in the data are pointed out in the listing and summed up on err. Returns a status above.
int showDataFile(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

}  // namespace osv::dataViewer
