// `osvdata show` over any content of each data file of the suite, in a temporary directory:
// it lists the file (never failing on what it holds), and the listing and the faults it points
// out are UTF-8 text with no control character but their own line ends, whatever the records
// hold.
// Input: one byte choosing the file, then the file's bytes. The byte's value modulo 5 picks
// the layout; the next choice (modulo 2) names it in upper case, as data copied from DOS; for
// the payment index, the last (modulo 5) puts none or 0, 4, 8 or 12 payments beside it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/text_checks.h"
#include "suite_data/suite_names.h"
#include "testing/files.h"
#include "tools/data_files.h"
#include "tools/data_viewer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string upperCased(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    namespace fileName = osv::fileName;
    const std::array<const char*, 5> names{fileName::archivePointer, fileName::section, fileName::payments,
                                           fileName::paymentIndex, fileName::reportWork};
    unsigned choice = data[0];
    const std::string name = names[choice % names.size()];
    choice /= names.size();
    const bool upper = choice % 2 == 1;
    choice /= 2;
    const unsigned paymentsBeside = choice % 5;

    // One folder for the whole run (making and removing one for each input would take most of
    // the time), with an archive the pointer may name; the files of the input before go.
    static const osv::testing::TemporaryDirectory folder;
    std::filesystem::create_directory(folder.path() / "2025.osv");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename() != "2025.osv") std::filesystem::remove(entry.path());

    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto path = folder.path() / (upper ? upperCased(name) : name);
    osv::testing::writeBytes(path, bytes);
    // Payments the index may be checked against.
    if (name == fileName::paymentIndex && paymentsBeside > 0)
        osv::testing::writeBytes(folder.path() / fileName::payments,
                                 std::string((paymentsBeside - 1) * 4 * osv::recordLength::payment, ' '));

    std::ostringstream out, err;
    const int status = osv::dataViewer::showDataFile(path, out, err);
    check(status == osv::dataFiles::status::fine || status == osv::dataFiles::status::faultsFound);
    check((status == osv::dataFiles::status::fine) == err.str().empty());
    check(out.str().starts_with(path.string() + ": " + std::to_string(bytes.size()) + " byte, "));
    osv::fuzz::checkShownText(out.str());
    osv::fuzz::checkShownText(err.str());
    return 0;
}
