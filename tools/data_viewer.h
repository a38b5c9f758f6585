#pragma once
// Shows a data file of the suite as a readable listing: the fields of every record by name,
// code page 437 text as UTF-8, and what the programs would trip over pointed out. A captured
// print-out (a .prn file such as lpt1.prn) is summed up letter by letter.

#include <filesystem>
#include <iosfwd>

#include "tools/data_files.h"

namespace osv::dataViewer {

namespace status = dataFiles::status;

// Lists the file (its name tells the layout, without regard to case) on out; problems found
// in the data are pointed out in the listing and summed up on err. Returns a status.
int showDataFile(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

}  // namespace osv::dataViewer
