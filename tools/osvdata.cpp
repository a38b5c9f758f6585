// osvdata: shows the suite's data files and print-outs, writes them as spreadsheet tables or
// workbooks, draws captured print-outs as a PDF and writes a demo suite home. It speaks the
// treasurer's language, as the screens do.

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/system_error_text.h"
#include "platform/user_text_streams.h"
#include "printout/pdf_renderer.h"
#include "suite_data/suite_command_line.h"
#include "tools/data_files.h"
#include "tools/data_viewer.h"
#include "tools/demo_suite.h"
#include "tools/printout_pdf.h"
#include "tools/spreadsheet_export.h"

namespace {

namespace status = osv::dataFiles::status;

// The usage lists only what this build can do: without a drawing library there is no "pdf",
// without a workbook library no "xlsx". No line is wider than 80 columns.
std::string usage() {
    const std::string printFile = osv::defaultPrintFileName;
    std::string text =
        "Uso: osvdata show FILE              mostra un file dei dati campo per campo:\n"
        "                                    selarchi.dat, sezione.dat, versamen.arc,\n"
        "                                    verscodi.ind, video2.pro (maiuscole o\n"
        "                                    minuscole), o un file di stampe\n"
        "                                    (" + printFile + ")\n"
        "     osvdata csv FILE [USCITA.csv]  scrive versamen.arc o video2.pro come\n"
        "                                    tabella per il foglio di calcolo, in\n"
        "                                    USCITA.csv o sullo schermo\n";
    if (osv::spreadsheetExport::workbooksAvailable())
        text +=
            "     osvdata xlsx FILE USCITA.xlsx  scrive versamen.arc o video2.pro come\n"
            "                                    cartella di lavoro, in USCITA.xlsx\n";
    text += std::string("                                    un prospetto non finito (le righe non\n"
                        "                                    danno i suoi totali: PRNQUOTE fermato\n"
                        "                                    mentre lo rifaceva) non viene scritto;\n"
                        "                                    con ") +
            osv::spreadsheetExport::evenUnfinishedOption +
            (osv::spreadsheetExport::workbooksAvailable() ? " dopo csv o xlsx\n" : " dopo csv\n") +
            "                                    lo si scrive lo stesso\n";
    if (osv::printout::pdfDrawingAvailable)
        text +=
            "     osvdata pdf STAMPE USCITA.pdf  disegna le stampe salvate nel file STAMPE\n"
            "                                    (come " + printFile + ") come le stampava la\n"
            "                                    stampante, nel PDF USCITA.pdf\n";
    text +=
        "     osvdata demo CARTELLA          scrive in CARTELLA una cartella dei dati\n"
        "                                    di prova (nuova o vuota: mai dove ci sono\n"
        "                                    gi\xC3\xA0 dei dati)\n"
        "     osvdata --help | --version\n"
        "Stato di uscita: 0 tutto a posto; 1 fatto, ma nei dati c'\xC3\xA8 qualcosa che non\n"
        "va (\xC3\xA8 indicato); 2 comando sbagliato, file sconosciuto o mancante, o niente\n"
        "\xC3\xA8 stato scritto.\n"
        "Guida: " +
        std::string(osv::dataToolGuide) + "\n";
    return text;
}

// What was wrong with a command line osvdata does not take, said before the usage.
std::string usageFault(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return "manca il comando";
    const std::string& command = arguments[1];
    if (command == "pdf" && !osv::printout::pdfDrawingAvailable) return "il comando pdf non c'\xC3\xA8 in questa versione";
    if (command == "xlsx" && !osv::spreadsheetExport::workbooksAvailable())
        return "il comando xlsx non c'\xC3\xA8 in questa versione";
    const std::pair<const char*, const char*> wants[] = {
        {"show", "il nome di un file"},
        {"csv", "il file da scrivere come tabella e, se si vuole, il file .csv"},
        {"xlsx", "il file da scrivere come cartella di lavoro e il file .xlsx"},
        {"pdf", "il file di stampe e il file .pdf da scrivere"},
        {"demo", "il nome di una cartella"},
    };
    for (const auto& [known, arguments] : wants)
        if (command == known) return "il comando " + command + " vuole " + arguments;
    return "comando sconosciuto \"" + command + "\"";
}

int writeDemo(const std::filesystem::path& directory) {
    try {
        const auto result = osv::demo::writeDemoSuite(directory);
        for (const auto& name : result.written) std::cout << "scritto: " << name << '\n';
        return status::fine;
    } catch (const std::exception& error) {
        std::cerr << "osvdata: " << osv::dataFiles::errorText(error) << '\n';
        return status::failed;
    }
}

int runCommand(osv::UserTextStreams& userText, std::vector<std::string> arguments) {
    const auto is = [&](std::size_t i, const char* word) { return arguments[i] == word; };
    // A path as the system writes it, so that every message names it so (on Windows with
    // backslashes, however it was typed).
    const auto path = [&](std::size_t i) { return std::filesystem::path(arguments[i]).make_preferred(); };
    const std::size_t count = arguments.size();
    if (count == 2 && (is(1, "--help") || is(1, "-h") || is(1, "/?") || is(1, "help") || is(1, "aiuto"))) {
        std::cout << usage();
        return status::fine;
    }
    if (count == 2 && is(1, "--version")) {
        std::cout << "osvdata (Gestione O.S.V.) " << osv::suiteVersion << '\n';
        return status::fine;
    }
    // The spreadsheet commands take the option right after their name.
    bool evenUnfinished = false;
    if (count >= 3 && (is(1, "csv") || is(1, "xlsx")) && is(2, osv::spreadsheetExport::evenUnfinishedOption)) {
        evenUnfinished = true;
        arguments.erase(arguments.begin() + 2);
    }
    const std::size_t n = arguments.size();
    if (n == 3 && is(1, "show")) return osv::dataViewer::showDataFile(path(2), std::cout, std::cerr);
    if ((n == 3 || n == 4) && is(1, "csv")) {
        const auto output = n == 4 ? std::optional<std::filesystem::path>(path(3)) : std::nullopt;
        // The table on standard output keeps its own bytes (UTF-8 with its mark).
        return osv::spreadsheetExport::exportCsv(path(2), output, evenUnfinished,
                                                 output ? std::cout : userText.dataOut(), std::cerr);
    }
    if (n == 4 && is(1, "xlsx"))
        return osv::spreadsheetExport::exportXlsx(path(2), path(3), evenUnfinished, std::cout, std::cerr);
    if (n == 3 && is(1, "demo")) return writeDemo(path(2));
    if (n == 4 && is(1, "pdf") && osv::printout::pdfDrawingAvailable)
        return osv::printoutPdf::writePrintoutPdf(path(2), path(3), std::cout, std::cerr);
    std::cerr << "osvdata: " << usageFault(arguments) << "\n\n" << usage();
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
    return standardOutputChecked(userText, runCommand(userText, std::vector<std::string>(argv, argv + argc)));
}
