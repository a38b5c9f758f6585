// osvdata xlsx where the build has no workbook library (the Windows cross-build: Debian has
// no libxlsxwriter for MinGW): it says so and writes nothing.

#include <ostream>

#include "tools/data_files.h"
#include "tools/spreadsheet_export.h"

namespace osv::spreadsheetExport {

bool workbooksAvailable() { return false; }

int exportXlsx(const std::filesystem::path&, const std::filesystem::path&, bool, std::ostream&, std::ostream& err) {
    err << "osvdata: questa versione per Windows non sa scrivere cartelle di lavoro (.xlsx): usare osvdata csv, "
           "che il foglio di calcolo apre allo stesso modo\n";
    return dataFiles::status::failed;
}

}  // namespace osv::spreadsheetExport
