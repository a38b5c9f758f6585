// osvdata: shows the suite's data files, writes a demo suite home, and draws captured
// print-outs as a PDF.

#include <cstring>
#include <exception>
#include <iostream>

#include "tools/data_viewer.h"
#include "tools/demo_suite.h"
#include "tools/printout_pdf.h"

namespace {

constexpr const char* usage =
    "usage: osvdata show FILE   list a data file of the suite (selarchi.dat, sezione.dat,\n"
    "                           versamen.arc, verscodi.ind, video2.pro; any case)\n"
    "       osvdata demo DIR    write a demo suite home into DIR (existing files are kept)\n"
    "       osvdata pdf IN OUT  draw the print-outs captured in IN (such as lpt1.prn) as the\n"
    "                           printer printed them, into the PDF file OUT\n"
    "exit status: 0 shown or written, 1 shown but the data has faults (pointed out),\n"
    "             2 bad usage, unknown, missing or unreadable file, or nothing could be written\n";

int writeDemo(const char* directory) {
    try {
        const auto result = osv::demo::writeDemoSuite(directory);
        for (const auto& name : result.written) std::cout << "written: " << name << '\n';
        for (const auto& name : result.kept) std::cout << "kept as it was: " << name << '\n';
        return osv::dataViewer::status::fine;
    } catch (const std::exception& error) {
        std::cerr << "osvdata: " << error.what() << '\n';
        return osv::dataViewer::status::failed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "show") == 0)
        return osv::dataViewer::showDataFile(argv[2], std::cout, std::cerr);
    if (argc == 3 && std::strcmp(argv[1], "demo") == 0) return writeDemo(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "pdf") == 0)
        return osv::printoutPdf::writePrintoutPdf(argv[2], argv[3], std::cout, std::cerr);
    std::cerr << usage;
    return osv::dataViewer::status::failed;
}
