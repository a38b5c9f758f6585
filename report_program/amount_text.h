#pragma once
// Numbers as PRNQUOTE reads them from amount texts and writes them back as text.

#include <cstdint>
#include <string>
#include <string_view>

namespace osv {

struct NumberReading {
    double value = 0;
    // Decimal places the text gives the value (fraction digits less the exponent), 0 to 9.
    int decimalPlaces = 0;
};

// Reads a number the way the old runtime read one: blanks, tabs, line feeds and carriage
// returns are skipped anywhere, lower case counts as upper case, then an optional sign,
// digits with at most one ".", an optional exponent "E" or "D" with optional sign and digits.
// Reading stops at the first byte that cannot continue the number; no digits reads as 0.
// A value beyond the double range reads as the largest double of its sign; one too small for
// it reads as 0 (or the nearest subnormal).
NumberReading readNumberText(std::string_view text);
inline double numberFromText(std::string_view text) { return readNumberText(text).value; }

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
