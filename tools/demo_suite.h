#pragma once
// A demo suite home: the section file and two work archives of sample payments, made by code,
// so the suite can be tried (and tested) without data from the other programs of the suite.

#include <cstdint>
#include <filesystem>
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
    std::vector<std::string> kept;     // already there, left untouched
};

// Writes the demo files into the suite home, creating it when missing. A file that is already
// there (under any case of its name) is kept; a work archive that already holds a payments file
// or an index is kept whole, so demo payments never get mixed with real ones. Failures throw
// std::runtime_error.
WriteResult writeDemoSuite(const std::filesystem::path& home);

}  // namespace osv::demo
