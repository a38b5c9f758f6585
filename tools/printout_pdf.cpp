#include "tools/printout_pdf.h"

#include <new>
#include <exception>
#include <system_error>

#include "platform/os_error.h"
#include "platform/command_line.h"
#include "platform/output_policy.h"
#include "platform/system_error_text.h"
#include "printout/pdf_renderer.h"
#include "printout/printer_model.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/data_viewer.h"
#include "tools/print_out_viewer.h"

namespace osv::printoutPdf {

namespace fs = std::filesystem;

constexpr const char* pdfExtension = ".pdf";
constexpr const char* creator = "O.S.V. ";

// What the PDF says of itself: a single letter by its subject (and identifier), several by the
// file they were captured in.
printout::DocumentInfo documentInfo(const fs::path& input, std::string_view bytes) {
    printout::DocumentInfo info;
    info.creator = creator + std::string(suiteVersion);
    const printOutViewer::PrintOut captured = printOutViewer::readPrintOut(bytes);
    if (captured.letters.size() == 1 && !captured.letters.front().subjectLine.empty()) {
        const auto& letter = captured.letters.front();
        info.title = dataFiles::trimmed(dataFiles::utf8Of(letter.subjectLine));
        const std::string identifier = dataFiles::trimmed(dataFiles::utf8Of(letter.identifierLine));
        if (!identifier.empty()) info.title += " " + identifier;
    } else {
        const std::u8string name = input.filename().u8string();
        info.title.assign(name.begin(), name.end());
    }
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

    std::string pdf;
    long pages = 0;
    try {
        const printout::Printout printout = printout::readPrintout(bytes);
        if (printout.pages.empty()) return fail(dataFiles::named(input) + " non contiene nessuna stampa");
        pages = static_cast<long>(printout.pages.size());
        pdf = printout::renderPdf(printout, documentInfo(input, bytes));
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
