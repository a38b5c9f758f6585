// osvdata: shows the suite's data files and print-outs, writes them as spreadsheet tables or
// workbooks, draws captured print-outs as a PDF and writes a demo suite home. It speaks the
// treasurer's language, as the screens do.

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/printer.h"
#include "platform/user_text_streams.h"
#include "printout/pdf_renderer.h"
#include "tools/data_files.h"
#include "tools/data_viewer.h"
#include "tools/demo_suite.h"
#include "tools/printout_pdf.h"
#include "tools/spreadsheet_export.h"

namespace {

namespace status = osv::dataFiles::status;

// The usage lists only what this build can do: without a drawing library there is no "pdf",
// without a workbook library no "xlsx".
std::string usage() {
    std::string text =
        "uso: osvdata show FILE             mostra un file dei dati campo per campo: selarchi.dat,\n"
        "                                   sezione.dat, versamen.arc, verscodi.ind, video2.pro\n"
        "                                   (maiuscole o minuscole) o una stampa catturata (" +
        std::string(osv::defaultPrintFileName) +
        ")\n"
        "     osvdata csv FILE [USCITA.csv] scrive versamen.arc o video2.pro come tabella per il\n"
        "                                   foglio di calcolo, in USCITA.csv o sullo schermo\n";
    if (osv::spreadsheetExport::workbooksAvailable())
        text +=
            "     osvdata xlsx FILE USCITA.xlsx scrive versamen.arc o video2.pro come cartella di lavoro\n"
            "                                   del foglio di calcolo, nel file USCITA.xlsx\n";
    if (osv::printout::pdfDrawingAvailable)
        text += "     osvdata pdf STAMPE USCITA.pdf disegna le stampe catturate in STAMPE (come " +
                std::string(osv::defaultPrintFileName) +
                ")\n"
                "                                   come le stampava la stampante, nel PDF USCITA.pdf\n";
    text +=
        "     osvdata demo CARTELLA         scrive in CARTELLA una cartella dei dati di prova\n"
        "                                   (nuova o vuota: mai dove ci sono gi\xC3\xA0 dei dati)\n"
        "esito: 0 tutto a posto; 1 fatto, ma nei dati c'\xC3\xA8 qualcosa che non va (\xC3\xA8 indicato);\n"
        "       2 comando sbagliato, file sconosciuto o mancante, o niente \xC3\xA8 stato scritto\n"
        "guida: " +
        std::string(osv::dataToolGuide) + "\n";
    return text;
}

int writeDemo(const char* directory) {
    try {
        const auto result = osv::demo::writeDemoSuite(directory);
        for (const auto& name : result.written) std::cout << "scritto: " << name << '\n';
        return status::fine;
    } catch (const std::exception& error) {
        std::cerr << "osvdata: " << osv::dataFiles::errorText(error) << '\n';
        return status::failed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const osv::UserTextStreams userText;
    const auto is = [&](int i, const char* word) { return std::strcmp(argv[i], word) == 0; };
    if (argc == 2 && (is(1, "--help") || is(1, "-h") || is(1, "help") || is(1, "aiuto"))) {
        std::cout << usage();
        return status::fine;
    }
    if (argc == 3 && is(1, "show")) return osv::dataViewer::showDataFile(argv[2], std::cout, std::cerr);
    if ((argc == 3 || argc == 4) && is(1, "csv")) {
        const auto output = argc == 4 ? std::optional<std::filesystem::path>(argv[3]) : std::nullopt;
        return osv::spreadsheetExport::exportCsv(argv[2], output, std::cout, std::cerr);
    }
    if (argc == 4 && is(1, "xlsx")) return osv::spreadsheetExport::exportXlsx(argv[2], argv[3], std::cout, std::cerr);
    if (argc == 3 && is(1, "demo")) return writeDemo(argv[2]);
    if (argc == 4 && is(1, "pdf") && osv::printout::pdfDrawingAvailable) return osv::printoutPdf::writePrintoutPdf(argv[2], argv[3], std::cout, std::cerr);
    std::cerr << usage();
    return status::failed;
}
