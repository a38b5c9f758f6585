// The longest letter PRNQUOTE can print: 32,762 payments (the report's line count is a 16-bit
// number and the report adds 5 closing lines), in both layouts. Measures composing the ESC/P
// bytes and drawing them as a PDF, and osvdata writing the report as a workbook and as CSV.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "printout/pdf_renderer.h"
#include "printout/printer_model.h"
#include "report_program/report_program.h"
#include "report_program/tests/report_fixture.h"
#include "suite_data/suite_names.h"
#include "tools/spreadsheet_export.h"

namespace {

constexpr int longestLetter = 32762;

// One suite home with the report built, shared by every benchmark.
struct LongReport {
    osv::testing::TestPlatform platform;
    std::unique_ptr<osv::ReportProgram> program;

    LongReport() {
        osv::testing::ReportFixture fixture;
        for (int n = 1; n <= longestLetter; ++n)
            fixture.payments.push_back(osv::testing::samplePayment(n, n % 2 ? "01" : "02", std::string(1, "ORN"[n % 3])));
        fixture.write(platform);
        program = std::make_unique<osv::ReportProgram>(platform.platform());
        program->readStartupData();
        program->openPaymentFiles();
        program->openReportFile();
        program->setCriteria("", "");
        program->buildReport();
    }

    std::string letter(const char* layout) {
        platform.printer.bytes.clear();
        platform.keyboard.type(layout);
        program->printReportLetter();
        return platform.printer.bytes;
    }
};

LongReport& longReport() {
    static LongReport report;
    return report;
}

const char* layoutOf(const benchmark::State& state) { return state.range(0) ? "S" : "N"; }

void letterBytes(benchmark::State& state) {
    LongReport& report = longReport();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string letter = report.letter(layoutOf(state));
        bytes = letter.size();
        benchmark::DoNotOptimize(letter.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void letterPdf(benchmark::State& state) {
    const std::string letter = longReport().letter(layoutOf(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = osv::printout::printoutToPdf(letter);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pages"] = static_cast<double>(osv::printout::readPrintout(letter).pages.size());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

// osvdata on the longest report, as the treasurer runs it once PRNQUOTE has ended: a copy of
// the report work file, since the program built here still holds the report's lock.
std::filesystem::path finishedReport() {
    LongReport& report = longReport();
    const std::filesystem::path folder = report.platform.home() / "finished";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(report.platform.home() / osv::fileName::reportWork, folder / osv::fileName::reportWork,
                               std::filesystem::copy_options::overwrite_existing);
    return folder / osv::fileName::reportWork;
}

// Argument 1: the workbook (osvdata xlsx); 0: the CSV (osvdata csv).
void reportTable(benchmark::State& state) {
    const std::filesystem::path report = finishedReport();
    const std::filesystem::path output = report.parent_path() / (state.range(0) ? "prospetto.xlsx" : "prospetto.csv");
    for (auto _ : state) {
        std::ostringstream said, err;
        const int status = state.range(0) ? osv::spreadsheetExport::exportXlsx(report, output, false, said, err)
                                          : osv::spreadsheetExport::exportCsv(report, output, false, said, err);
        if (status != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(output));
}

// Argument 1: the 80-column layout; 0: the wide layout.
BENCHMARK(letterBytes)->ArgName("eighty_columns")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(letterPdf)->ArgName("eighty_columns")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(reportTable)->ArgName("workbook")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
