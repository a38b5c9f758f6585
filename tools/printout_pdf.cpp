#include "tools/printout_pdf.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/printout/pdf_renderer.h"
#include "platform/printout/printer_model.h"
#include "tools/data_viewer.h"

namespace osv::printoutPdf {

namespace fs = std::filesystem;

int writePrintoutPdf(const fs::path& input, const fs::path& output, std::ostream& out, std::ostream& err) {
    const auto fail = [&](const std::string& what) {
        err << "osvdata: " << what << '\n';
        return dataViewer::status::failed;
    };
    std::error_code error;
    if (fs::is_directory(input, error)) return fail(input.string() + ": is a directory, not a file of print-outs");
    std::ifstream in(input, std::ios::binary);
    if (!in) return fail("cannot read " + input.string() + ": " + std::strerror(errno));
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return fail("cannot read " + input.string());
    // Writing over the print-outs being read would lose them.
    if (fs::equivalent(input, output, error)) return fail(output.string() + " is the input file itself");

    std::string pdf;
    long pages = 0;
    try {
        const printout::Printout printout = printout::readPrintout(bytes);
        if (printout.pages.empty()) return fail(input.string() + " holds nothing printed");
        pages = static_cast<long>(printout.pages.size());
        pdf = printout::renderPdf(printout);
    } catch (const std::exception& e) {
        return fail(std::string("cannot draw the pages: ") + e.what());
    }

    // Written beside OUT and renamed over it whole, so a failure leaves OUT as it was.
    fs::path partial = output;
    partial += ".partial";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (file) file.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    if (file) file.close();
    if (file) fs::rename(partial, output, error);
    if (!file || error) {
        const std::string reason = error ? error.message() : std::strerror(errno);
        fs::remove(partial, error);
        return fail("cannot write " + output.string() + ": " + reason);
    }
    out << "written: " << output.string() << " (" << pages << (pages == 1 ? " page" : " pages") << ")\n";
    return dataViewer::status::fine;
}

}  // namespace osv::printoutPdf
