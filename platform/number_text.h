#pragma once
// Reading a number from text as the old runtime did.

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

}  // namespace osv
