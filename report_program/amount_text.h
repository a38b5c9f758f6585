#pragma once
// Numbers as PRNQUOTE reads them from amount texts and writes them back as text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/number_text.h"

namespace osv {


// The decimal text of a number with a leading sign position (blank or "-"): 16 significant
// digits (the 17th rounds), trailing zeros dropped, fixed form while it fits in 16 digits,
// else d.dddD+xx.
std::string decimalText(double x);
std::string decimalText(std::int16_t n);

// A 9-character amount: at most two decimals, cut and not rounded; "0" before the point of a
// magnitude below 1; longer texts lose their leading characters.
std::string formatAmount(double x);

// formatAmount for a sum of amounts that carry at most decimalPlaces decimals (0 to 9): the
// sum is rounded to that many decimals before it is shown, so the binary noise of the
// additions (0.1 + 0.7 lies just below 0.8) and of the 16-digit text (0.07 is a hair above
// 0.07) cannot cost a cent: it shows the decimal sum, cut to two decimals like formatAmount.
std::string formatTotal(double total, int decimalPlaces);

}  // namespace osv
