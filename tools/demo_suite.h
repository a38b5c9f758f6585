#pragma once
// A demo suite home: the section file and two work archives of sample payments, made by code,
// so the suite can be tried (and tested) without data from the other programs of the suite.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite_data/archive_records.h"

namespace osv::demo {

// The archives the demo writes, by reference year.
inline const std::vector<int>& demoYears() {
    static const std::vector<int> years{2025, 2026};
    return years;
}

SectionFields demoSection();
// The payments of a reference year, in the order they were recorded.
std::vector<PaymentFields> demoPayments(int year);
// The payments index: record numbers (from 1) in ascending order of member code.
std::vector<std::int16_t> demoIndex(const std::vector<PaymentFields>& payments);

struct WriteResult {
    std::vector<std::string> written;  // paths relative to the suite home
};

// A folder the demo is not written into: one that holds data of the suite (a data file or a
// work archive, in any case), where invented payments would get mixed with real ones, or
// anything else. Nothing was written.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a demo suite home at `home`: a new folder, or an empty one. It is built in a folder
// beside it and renamed into place whole, so that a run cut short (a full disk, a kill) leaves
// nothing under that name, only the hidden folder beside it, which no later run takes for a
// demo. Refusals throw Refused; failures std::runtime_error.
WriteResult writeDemoSuite(const std::filesystem::path& home);

}  // namespace osv::demo
