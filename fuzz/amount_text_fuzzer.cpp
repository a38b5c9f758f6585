// The amount texts of the payments file: read as numbers, shown as 9-character amounts and
// totals. Whatever the bytes, reading gives a number and 0-9 decimal places, and every
// amount text shown is 9 characters long.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report_program/amount_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const osv::NumberReading reading = osv::readNumberText(text);
    if (std::isnan(reading.value) || reading.decimalPlaces < 0 || reading.decimalPlaces > 9) std::abort();
    if (osv::formatAmount(reading.value).size() != 9) std::abort();
    if (osv::formatTotal(reading.value, reading.decimalPlaces).size() != 9) std::abort();
    // A column total: the value added to itself, as a report adds equal amounts.
    if (osv::formatTotal(reading.value + reading.value, reading.decimalPlaces).size() != 9) std::abort();
    if (osv::decimalText(reading.value).empty()) std::abort();
    return 0;
}
