/*
 * Splits captured printer bytes into letters at each printer reset, reads each letter's CR LF
 * lines for its date, subject, identifier, payment rows and closing lines, and prints a summary of
 * each letter. readPrintOut finds each reset and passes readLetter the bytes up to the next reset
 * (or the end) along with their offset, so the byte positions shown count from the start of the
 * file. showPrintOut reports three faults on err and returns faultsFound if there were any: bytes
 * before the first reset, letters without their final form feed, and complete letters with no
 * totals line.
 */
#include "tools/print_out_viewer.h"

#include <ostream>
#include <regex>

#include "suite_data/report_labels.h"
#include "tools/data_files.h"

namespace osv::printOutViewer {

namespace {

constexpr std::string_view printerReset = "\x1b@";
constexpr char condensedOn = '\x0f';
constexpr char condensedOff = '\x12';
constexpr char formFeed = '\x0c';
constexpr char tableSide = '\xB3';

// A line of the letter as text: the condensed-mode switches and the form feed left out.
std::string textOf(std::string_view line) {
    std::string text;
    // Dropping these switches keeps a table row's side marks at both ends of its text, even when a
    // switch sits right at a line end.
    for (char c : line)
        if (c != condensedOn && c != condensedOff && c != formFeed) text += c;
    return text;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A closing line of the table without its blanks and the rule mark after the amount.
std::string closingLine(const std::string& row) {
    std::string text = dataFiles::trimmed(row);
    while (!text.empty() && (text.back() == '\xCD' || text.back() == ' ')) text.pop_back();
    return text;
}

Letter readLetter(std::string_view bytes, std::size_t offset) {
    Letter letter;
    // Positions count from 1: a letter of 120 bytes at offset 0 spans bytes 1 to 120.
    letter.firstByte = offset + 1;
    letter.lastByte = offset + bytes.size();
    // The byte right after the reset decides the layout; a letter made only of the reset bytes is
    // never taken as 80 columns.
    letter.eightyColumns = bytes.size() > printerReset.size() && bytes[printerReset.size()] == condensedOn;
    letter.complete = !bytes.empty() && bytes.back() == formFeed;

    static const std::regex dateAtEnd(", [0-9]{2}/[0-9]{2}/[0-9]{4}$");
    std::size_t start = printerReset.size();
    // Start may equal bytes.size() after a final CR LF, which yields one empty last line; stepping
    // 2 past the last line's end then stops the loop.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string line = textOf(bytes.substr(start, end - start));
        start = end + 2;

        if (line.size() >= 2 && line.front() == tableSide && line.back() == tableSide) {
            const std::string row = line.substr(1, line.size() - 2);
            // Payment rows begin with their progressive number (0000 after 9999); headers,
            // continuation rows and the closing lines do not.
            const std::string number = dataFiles::trimmed(row.substr(0, 4));
            // Only four trimmed digits make a payment row, so " 12 " counts. Other rows are tried
            // against the labels in the order totals, head office, rebates, and a row holding
            // several labels takes the first one that matches.
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
                ++letter.paymentLines;
            else if (contains(row, reportText::totalsLabel))
                letter.totalsLine = dataFiles::trimmed(row);
            else if (contains(row, reportText::headOfficeLabel))
                letter.headOfficeLine = closingLine(row);
            else if (contains(row, reportText::rebatesLabel))
                letter.rebatesLine = closingLine(row);
            // Table rows never reach the header checks below.
            continue;
        }
        // Only the first line ending in ", dd/dd/dddd" becomes the date; later such lines fall
        // through to the subject and identifier checks, where the last match wins.
        if (letter.dateLine.empty() && std::regex_search(line, dateAtEnd)) letter.dateLine = line;
        else if (line.starts_with(reportText::subjectLabel)) letter.subjectLine = line;
        else if (contains(line, reportText::identifierLabel)) letter.identifierLine = dataFiles::trimmed(line);
    }
    return letter;
}

std::string shown(const std::string& text, const char* absent) {
    // Absent lines print the placeholder; present ones are passed through dataFiles::utf8Of.
    return text.empty() ? std::string(absent) : dataFiles::utf8Of(text);
}

}  // namespace

bool isPrintOutName(const std::string& lowerCaseName) {
    // The length test rejects a name that is just ".prn".
    return lowerCaseName.size() > 4 && lowerCaseName.ends_with(".prn");
}

PrintOut readPrintOut(std::string_view bytes) {
    PrintOut printOut;
    std::size_t at = bytes.find(printerReset);
    // With no reset at all, every byte lies before the first letter and the list stays empty.
    printOut.bytesBeforeFirstLetter = at == std::string_view::npos ? bytes.size() : at;
    while (at != std::string_view::npos) {
        // The search starts past the current reset, so a letter never ends at its own reset.
        const std::size_t next = bytes.find(printerReset, at + printerReset.size());
        const std::size_t end = next == std::string_view::npos ? bytes.size() : next;
        printOut.letters.push_back(readLetter(bytes.substr(at, end - at), at));
        at = next;
    }
    return printOut;
}

int showPrintOut(const std::filesystem::path& path, std::string_view bytes, std::ostream& out, std::ostream& err) {
    const PrintOut printOut = readPrintOut(bytes);
    int faults = 0;
    const auto fault = [&](const std::string& what) {
        ++faults;
        err << "osvdata: " << dataFiles::named(path) << ": " << what << '\n';
    };

    const std::size_t count = printOut.letters.size();
    out << dataFiles::named(path) << ": " << bytes.size() << " byte, " << count << (count == 1 ? " lettera" : " lettere")
        << '\n';
    if (printOut.bytesBeforeFirstLetter > 0)
        fault("i primi " + std::to_string(printOut.bytesBeforeFirstLetter) +
              " byte non appartengono a una lettera (una lettera comincia con ESC @)");

    int number = 0;
    for (const Letter& letter : printOut.letters) {
        ++number;
        out << "lettera " << number << " (byte da " << letter.firstByte << " a " << letter.lastByte << ")\n";
        out << "  data:                " << shown(letter.dateLine, "(manca)") << '\n';
        out << "  impaginazione:       "
            << (letter.eightyColumns ? "Mod.80 c. (80 colonne, risposta S)" : "larga (190 colonne, risposta N)")
            << '\n';
        out << "  oggetto:             " << shown(letter.subjectLine, "(manca)") << '\n';
        out << "  identificativo:      " << shown(letter.identifierLine, "(tutti i versamenti)") << '\n';
        out << "  righe di versamento: " << letter.paymentLines << '\n';
        out << "  totali:              " << shown(letter.totalsLine, "(manca)") << '\n';
        out << "  alla sede centrale:  " << shown(letter.headOfficeLine, "(manca)") << '\n';
        out << "  ristorni:            " << shown(letter.rebatesLine, "(manca)") << '\n';
        // A letter cut short reports only that fault: the missing totals line is flagged only for
        // letters that did end with their form feed.
        if (!letter.complete)
            fault("la lettera " + std::to_string(number) + " è interrotta: manca il salto pagina con cui finisce");
        else if (letter.totalsLine.empty())
            fault("la lettera " + std::to_string(number) + " non ha la riga dei totali");
    }
    return faults == 0 ? dataFiles::status::fine : dataFiles::status::faultsFound;
}

}  // namespace osv::printOutViewer
