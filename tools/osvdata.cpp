// osvdata: shows the suite's data files and print-outs, writes them as spreadsheet tables or
// workbooks, draws captured print-outs as a PDF and writes a demo suite home. It speaks the
// treasurer's language, as the screens do.

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/system_error_text.h"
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
    text += std::string("                                   un prospetto non finito (le righe non danno i suoi\n"
                        "                                   totali: PRNQUOTE fermato mentre lo rifaceva) non\n"
                        "                                   viene scritto; con ") +
            osv::spreadsheetExport::evenUnfinishedOption +
            (osv::spreadsheetExport::workbooksAvailable() ? " dopo csv o xlsx\n" : " dopo csv\n") +
            "                                   lo si scrive lo stesso\n";
    if (osv::printout::pdfDrawingAvailable)
        text += "     osvdata pdf STAMPE USCITA.pdf disegna le stampe catturate in STAMPE (come " +
                std::string(osv::defaultPrintFileName) +
                ")\n"
                "                                   come le stampava la stampante, nel PDF USCITA.pdf\n";
    text +=
        "     osvdata demo CARTELLA         scrive in CARTELLA una cartella dei dati di prova\n"
        "                                   (i file che ci sono gi\xC3\xA0 restano com'erano)\n"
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
        for (const auto& name : result.kept) std::cout << "lasciato com'era: " << name << '\n';
        return status::fine;
    } catch (const std::exception& error) {
        std::cerr << "osvdata: " << osv::dataFiles::errorText(error) << '\n';
        return status::failed;
    }
}

int runCommand(std::vector<std::string> arguments) {
    const auto is = [&](std::size_t i, const char* word) { return arguments[i] == word; };
    const std::size_t count = arguments.size();
    if (count == 2 && (is(1, "--help") || is(1, "-h") || is(1, "help") || is(1, "aiuto"))) {
        std::cout << usage();
        return status::fine;
    }
    // The spreadsheet commands take the option right after their name.
    bool evenUnfinished = false;
    if (count >= 3 && (is(1, "csv") || is(1, "xlsx")) && is(2, osv::spreadsheetExport::evenUnfinishedOption)) {
        evenUnfinished = true;
        arguments.erase(arguments.begin() + 2);
    }
    const std::size_t n = arguments.size();
    if (n == 3 && is(1, "show")) return osv::dataViewer::showDataFile(arguments[2], std::cout, std::cerr);
    if ((n == 3 || n == 4) && is(1, "csv")) {
        const auto output = n == 4 ? std::optional<std::filesystem::path>(arguments[3]) : std::nullopt;
        return osv::spreadsheetExport::exportCsv(arguments[2], output, evenUnfinished, std::cout, std::cerr);
    }
    if (n == 4 && is(1, "xlsx"))
        return osv::spreadsheetExport::exportXlsx(arguments[2], arguments[3], evenUnfinished, std::cout, std::cerr);
    if (n == 3 && is(1, "demo")) return writeDemo(arguments[2].c_str());
    if (n == 4 && is(1, "pdf") && osv::printout::pdfDrawingAvailable)
        return osv::printoutPdf::writePrintoutPdf(arguments[2], arguments[3], std::cout, std::cerr);
    std::cerr << usage();
    return status::failed;
}

// What was written on standard output must have reached it: a listing lost on a full disk
// is a failure, said on standard error.
int standardOutputChecked(osv::UserTextStreams& userText, int status) {
    const int error = userText.flushStandardOutput();
    if (error == 0 && std::cout) return status;
    std::cerr << "osvdata: impossibile scrivere sull'uscita standard: "
              << (error != 0 ? osv::nativeSystemErrorText(error) : "errore di scrittura") << '\n';
    return status::failed;
}

}  // namespace

int main(int argc, char** argv) {
    osv::UserTextStreams userText;
    osv::setUpToolSignals();
    return standardOutputChecked(userText, runCommand(std::vector<std::string>(argv, argv + argc)));
}
