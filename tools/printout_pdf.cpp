#include "tools/printout_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <new>
#include <exception>
#include <system_error>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/system_error_text.h"
#include "printout/pdf_renderer.h"
#include "printout/printer_model.h"
#include "suite_data/letter_title.h"
#include "suite_data/suite_command_line.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/data_viewer.h"
#include "tools/print_out_viewer.h"

namespace osv::printoutPdf {

namespace fs = std::filesystem;

constexpr const char* pdfExtension = ".pdf";
constexpr const char* creator = "O.S.V. ";

// What the PDF says of itself: the letters' subject (and identifier), as PRNQUOTE titles the
// PDF of a letter; several different letters by the first, with how many others follow. Only
// print-outs that are no letters of the suite are named by the file they were captured in.
printout::DocumentInfo documentInfo(const fs::path& input, const printOutViewer::PrintOut& captured) {
    printout::DocumentInfo info;
    info.creator = creator + std::string(suiteVersion);
    std::vector<std::string> titles;
    for (const auto& letter : captured.letters) {
        if (letter.subjectLine.empty()) continue;
        std::string identifier = letter.identifierLine;
        if (const auto at = identifier.find(reportText::identifierLabel); at != std::string::npos)
            identifier.erase(0, at + std::strlen(reportText::identifierLabel));
        titles.push_back(dataFiles::utf8Of(letterTitle(letter.subjectLine, identifier)));
    }
    if (titles.empty()) {
        const std::u8string name = input.filename().u8string();
        info.title.assign(name.begin(), name.end());
        return info;
    }
    info.title = titles.front();
    const auto others = std::count_if(titles.begin(), titles.end(), [&](const std::string& t) { return t != titles.front(); });
    if (others == 1) info.title += " e un'altra lettera";
    else if (others > 1) info.title += " e altre " + std::to_string(others) + " lettere";
    return info;
}

int writePrintoutPdf(const fs::path& given, const fs::path& output, std::ostream& out, std::ostream& err) {
    const auto fail = [&](const std::string& what) {
        err << "osvdata: " << what << '\n';
        return dataViewer::status::failed;
    };
    // Print-outs copied from DOS may be named in upper case. Only a regular file is read (a
    // FIFO or a device might never end), and no longer than the stated limit.
    fs::path input;
    const auto file = dataFiles::openInput(given, input, err);
    if (!file) return dataViewer::status::failed;
    std::string bytes;
    try {
        bytes = file->readAll(dataFiles::longestPrintOut);
    } catch (const OsError& failure) {
        return fail(dataFiles::cannotRead(input, failure.detail()));
    }
    std::error_code error;
    // Writing over the print-outs being read would lose them.
    if (fs::equivalent(input, output, error))
        return fail(dataFiles::named(output) + " è il file stesso delle stampe: scriverci sopra le perderebbe");
    // Nor over one of the suite's data files, nor through a link: refused before any drawing.
    const OutputPolicy& policy = suiteOutputPolicy();
    if (const auto refusal = policy.checkToolOutput(output, pdfExtension); refusal != OutputRefusal::none)
        return fail("impossibile scrivere " + OutputPolicy::refusalText(refusal, output.string(), pdfExtension));

    // Every print-out begins by resetting the printer (ESC @): a file without one, such as a
    // data file named by mistake, holds none, and drawing its bytes as text would only make a
    // page of noise.
    const printOutViewer::PrintOut captured = printOutViewer::readPrintOut(bytes);
    const std::string holdsNothing = dataFiles::named(input) + " non contiene nessuna stampa";
    if (captured.letters.empty()) return fail(holdsNothing + " (non è un file di stampe)");

    std::string pdf;
    long pages = 0;
    try {
        const printout::Printout printout = printout::readPrintout(bytes);
        if (printout.pages.empty()) return fail(holdsNothing);
        pages = static_cast<long>(printout.pages.size());
        pdf = printout::renderPdf(printout, documentInfo(input, captured));
    } catch (const std::bad_alloc& e) {
        return fail("impossibile disegnare le pagine: " + dataFiles::errorText(e));
    } catch (const std::exception&) {
        // The drawing library's own words are English: not passed on.
        return fail("impossibile disegnare le pagine: la libreria di disegno non ha potuto creare il PDF");
    }

    // Written beside OUT and renamed over it whole, so a failure leaves OUT as it was.
    try {
        policy.writeToolOutput(output, pdfExtension, pdf);
    } catch (const OsError& failure) {
        return fail("impossibile scrivere " + failure.detail());
    }
    out << "scritto: " << dataFiles::named(output) << " (" << pages << (pages == 1 ? " pagina" : " pagine") << ")\n";
    return dataViewer::status::fine;
}

}  // namespace osv::printoutPdf
