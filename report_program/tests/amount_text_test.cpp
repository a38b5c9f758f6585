/*
 * Tests for reading amount texts into doubles and writing doubles back as text. numberFromText is
 * checked against tables of inputs with exact expected values, and readNumberText against the
 * decimal places a text gives. decimalText is checked for doubles and for 16-bit integers.
 * formatAmount and formatTotal are checked for nine-character fields, and one loop walks every
 * whole-cent amount from -100.00 to 2999.99.
 */
#include "report_program/amount_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>

namespace osv {
namespace {

// Each input is paired with the exact double it must read as, because the loop compares with
// EXPECT_EQ and no tolerance.
struct ReadCase {
    std::string text;
    double value;
};

TEST(NumberFromText, ReadsAmountTextsByTheOldRules) {
    // Whitespace is skipped anywhere, so "- 1 2" reads as -12. The first character that cannot
    // continue the number ends the reading: a comma, a second point, a NUL, or letters. A dangling
    // exponent leaves the mantissa, so "3E+" reads as 3.
    const ReadCase cases[] = {
        {"  31.5", 31.5},   {"31,50", 31},     {"      ", 0},      {"", 0},           {"1 000", 1000},
        {"-5", -5},         {"3e2", 300},      {"3E2", 300},       {"3d2", 300},      {"2.5D-1", 0.25},
        {".5", 0.5},        {"5.", 5},         {"+7", 7},          {"- 1 2", -12},    {"\t1\r\n2", 12},
        {"1.2.3", 1.2},     {"12abc", 12},     {"abc", 0},         {".", 0},          {"-", 0},
        {"+-5", 0},         {"3E", 3},         {"3E+", 3},         {"1e 2", 100},     {"0007.50", 7.5},
        {std::string(6, '\0'), 0},             {std::string("4\0" "5", 3), 4},     {"&H10", 0},
        // The nearest double, rounded once, not digit by digit.
        {"0.1", 0.1},       {"18.08", 18.08},  {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    // The text is printed in quotes on failure so that empty and blank inputs can be told apart.
    for (const auto& c : cases) EXPECT_EQ(numberFromText(c.text), c.value) << '"' << c.text << '"';
}

// Overflow clamps to plus or minus DBL_MAX rather than infinity. Underflow below the subnormal
// range gives 0, while "4.9E-324" still reaches the smallest subnormal.
TEST(NumberFromText, ValuesBeyondTheDoubleRangeClampOrVanish) {
    EXPECT_EQ(numberFromText("9D+999"), DBL_MAX);
    EXPECT_EQ(numberFromText("-1E99999999999999999999"), -DBL_MAX);
    EXPECT_EQ(numberFromText("1E-999"), 0);
    EXPECT_EQ(numberFromText("4.9E-324"), std::numeric_limits<double>::denorm_min());
}

TEST(NumberFromText, CountsTheDecimalPlacesTheTextGives) {
    // The count is the digits after the point less the exponent, kept between 0 and 9. For
    // example, "1.25E1" gives 2 - 1 = 1, "5E-3" gives 0 + 3 = 3, "3E2" stops at 0, and "1E-20"
    // stops at 9.
    const std::pair<std::string, int> cases[] = {{"31", 0}, {"31.5", 1}, {"18.08", 2}, {"1.234", 3},   {"1.25E1", 1},
                                                 {"3E2", 0}, {"5E-3", 3}, {"abc", 0},   {"1E-20", 9}};
    for (const auto& [text, places] : cases) EXPECT_EQ(readNumberText(text).decimalPlaces, places) << text;
}

TEST(DecimalText, FixedAndExponentForms) {
    // A space precedes non-negative values and no zero precedes the point. At most 16 significant
    // digits are shown. The fixed form is used while the digits fit in 16 places, so 1e-16 is
    // fixed but 1.5e-16, which needs 17 places, takes the D exponent. Likewise 1e16 has 17 digits
    // and takes the exponent.
    const std::pair<double, std::string> cases[] = {
        {31, " 31"},
        {31.5, " 31.5"},
        {0.05, " .05"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, " .3"},
        {0.1 + 0.7, " .7999999999999999"},
        {1e16, " 1D+16"},
        {9999999999999998, " 9999999999999998"},
        {1e15, " 1000000000000000"},
        {123456789012345678.0, " 1.234567890123457D+17"},
        {0, " 0"},
        {-0.0, " 0"},
        {-1, "-1"},
        {1e-16, " .0000000000000001"},
        {1.5e-16, " 1.5D-16"},
        {1.6e-15, " .0000000000000016"},
        {1e-17, " 1D-17"},
        {2.5e-20, " 2.5D-20"},
        {1e100, " 1D+100"},
        {DBL_MAX, " 1.797693134862316D+308"},
        // The 17th digit decides, even when the digits after it are all zero.
        {std::ldexp(1.0, -23), " 1.192092895507813D-07"},
        {0.9999999999999999, " .9999999999999999"},
        {1 + DBL_EPSILON, " 1"},
        {99999999999999999.0, " 1D+17"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(decimalText(x), text) << x;
}

// The int16 overload keeps the same sign column, and -32768 is written in full.
TEST(DecimalText, SixteenBitIntegers) {
    EXPECT_EQ(decimalText(std::int16_t{0}), " 0");
    EXPECT_EQ(decimalText(std::int16_t{7}), " 7");
    EXPECT_EQ(decimalText(std::int16_t{10000}), " 10000");
    EXPECT_EQ(decimalText(std::int16_t{-45}), "-45");
    EXPECT_EQ(decimalText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(decimalText(std::int16_t{32767}), " 32767");
}

TEST(FormatAmount, NineCharactersCutNotRounded) {
    // Values are right-aligned in nine characters with at most two decimals, cut rather than
    // rounded: 999.999 becomes 999.99. A leading zero is shown, and a value that is too wide keeps
    // its rightmost nine characters, so 12345678.25 becomes "345678.25".
    const std::pair<double, std::string> cases[] = {
        {1234, "     1234"},     {1234.5, "   1234.5"},   {1234.567, "  1234.56"}, {0.5, "      0.5"},
        {-12.5, "    -12.5"},    {0, "        0"},     {-0.5, "     -0.5"},    {63, "       63"},
        {0.1 + 0.2, "      0.3"}, {0.7999999999999999, "     0.79"}, {0.05, "     0.05"},
        {-0.05, "    -0.05"},    {12345678.25, "345678.25"}, {999.999, "   999.99"}, {-1234, "    -1234"},
        {1e16, "    1D+16"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(formatAmount(x), text) << x;
}

TEST(FormatTotal, ShowsTheDecimalSumCutToTwoDecimals) {
    struct Case {
        double total;
        int places;
        std::string text;
    };
    // The places argument is how many decimals the summed texts had. The sum is first taken to
    // those places and then cut to two. For example, 0.1 + 0.7 with 1 place shows 0.8, where
    // formatAmount would show 0.79.
    const Case cases[] = {
        {0.1 + 0.7, 1, "      0.8"},
        {18.08 + 18.08 + 18.08, 2, "    54.24"},
        {0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01, 2, "      0.1"},
        {0.07, 2, "     0.07"},
        {99.9, 2, "     99.9"},
        {1234.567, 3, "  1234.56"},
        {-0.5, 1, "     -0.5"},
        {-12.5, 2, "    -12.5"},
        {-1e-12, 2, "        0"},
        {0, 0, "        0"},
        {63, 1, "       63"},
        {12345678.25, 2, "345678.25"},
        {1e16, 0, "    1D+16"},
        // Around 1e15, where a double's steps grow to an eighth: below it the decimals are
        // still the sum's own; from it on the plain rule, which shows none.
        {1e15 - 0.125, 3, "999999.87"},
        {-(1e15 - 0.125), 3, "999999.87"},
        {1e15, 2, "000000000"},
        {1e15 + 0.125, 3, "000000000"},
        {-(1e15 + 0.125), 3, "000000000"},
    };
    // Seventeen digits are printed so that a failing total near a boundary shows its real value.
    for (const auto& c : cases) EXPECT_EQ(formatTotal(c.total, c.places), c.text) << std::setprecision(17) << c.total;
}

// Every amount of whole cents, as the nearest double, shows exactly its cents.
TEST(FormatTotal, EveryCentAmountShowsAsWritten) {
    // The loop stops after five failures so that a systematic error does not flood the output.
    int wrong = 0;
    for (long cents = -10000; cents < 300000 && wrong < 5; ++cents) {
        const long magnitude = cents < 0 ? -cents : cents;
        // The expected text is a sign or space, then the whole part, then the cents with a
        // trailing zero dropped. For example, -5 cents gives "-0.05" and 10 cents gives " 0.1",
        // each padded to nine characters.
        std::string text = (cents < 0 ? "-" : " ") + std::to_string(magnitude / 100);
        if (const long fraction = magnitude % 100; fraction != 0)
            text += fraction % 10 != 0 ? "." + std::to_string(fraction / 10) + std::to_string(fraction % 10)
                                       : "." + std::to_string(fraction / 10);
        text = std::string(9 - text.size(), ' ') + text;
        const std::string shown = formatTotal(static_cast<double>(cents) / 100, 2);
        if (shown != text) {
            ++wrong;
            ADD_FAILURE() << cents << " cents show as \"" << shown << "\", not \"" << text << '"';
        }
    }
}

}  // namespace
}  // namespace osv
