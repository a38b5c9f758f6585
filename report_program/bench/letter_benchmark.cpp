// The longest letter PRNQUOTE can print: 32,762 payments (the report's line count is a 16-bit
// number and the report adds 5 closing lines), in both layouts. Measures composing the ESC/P
// bytes and drawing them as a PDF.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "printout/pdf_renderer.h"
#include "printout/printer_model.h"
#include "report_program/report_program.h"
#include "report_program/tests/report_fixture.h"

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

// Argument 1: the 80-column layout; 0: the wide layout.
BENCHMARK(letterBytes)->ArgName("eighty_columns")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(letterPdf)->ArgName("eighty_columns")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
