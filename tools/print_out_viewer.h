#pragma once
// A captured print-out (lpt1.prn, or any file the printer setting named) summed up letter by
// letter: its date line, layout, number of payment lines and the totals.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace osv::printOutViewer {

// True for a file name (lower case) that holds captured print-outs: one ending in ".prn".
bool isPrintOutName(const std::string& lowerCaseName);

struct Letter {
    std::size_t firstByte = 0, lastByte = 0;  // counted from 1
    bool eightyColumns = false;
    std::string dateLine, subjectLine, identifierLine;  // code page 437, "" when absent
    int paymentLines = 0;
    std::string totalsLine, headOfficeLine, rebatesLine;
    bool complete = false;  // ends with its form feed
};

struct PrintOut {
    std::size_t bytesBeforeFirstLetter = 0;
    std::vector<Letter> letters;
};

// Splits the bytes at each printer reset (ESC @), with which every letter begins.
PrintOut readPrintOut(std::string_view bytes);

// Lists the letters on out; faults (bytes that belong to no letter, a letter cut short) are
// pointed out and summed up on err. Returns a status of dataFiles::status.
int showPrintOut(const std::filesystem::path& path, std::string_view bytes, std::ostream& out, std::ostream& err);

}  // namespace osv::printOutViewer
