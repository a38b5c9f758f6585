/*
 * Turns doubles and 16-bit integers into sign-led decimal texts, and cuts those into 9-character
 * amount fields. decimalText(double) takes the exact expansion from snprintf, rounds it to 16
 * significant digits by hand and picks the fixed or D-exponent form. formatAmount cuts that text
 * to two decimals and restores the leading "0". formatTotal first rounds a sum to its known
 * decimal places with to_chars, and hands non-finite or 15-digit totals back to formatAmount.
 */
#include "report_program/amount_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace osv {

std::string decimalText(double x) {
    // Negative zero compares equal to zero, so it returns " 0" here before signbit is read and
    // never shows a "-".
    if (x == 0) return " 0";
    const std::string sign = std::signbit(x) ? "-" : " ";
    // NaN always gets a blank sign, whatever its sign bit.
    if (std::isnan(x)) return " NAN";
    if (std::isinf(x)) return sign + "INF";

    // The exact decimal expansion of the double (at most 767 significant digits), so the
    // 17th digit is the true one.
    char exact[900];
    // The expansion starts with the first digit at exact[0] and the point at exact[1], so the loop
    // below collects digits from index 2 until it has 17.
    std::snprintf(exact, sizeof exact, "%.800e", std::fabs(x));
    const std::string_view e(exact);
    const std::size_t ePosition = e.find('e');
    long power = std::strtol(exact + ePosition + 1, nullptr, 10);  // of the first digit
    std::string digits;
    digits += e[0];
    for (std::size_t i = 2; i < ePosition && digits.size() < 17; ++i) digits += e[i];

    // Round half up on the 17th digit. For example, 9999999999999999|7 turns every nine to zero
    // and carries out of all 16 digits.
    const bool roundUp = digits[16] >= '5';
    digits.resize(16);
    if (roundUp) {
        int i = 15;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // A carry out of every digit leaves 1 followed by zeros, one power higher.
            digits = "1" + std::string(15, '0');
            ++power;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const long n = static_cast<long>(digits.size());
    // For example, 123.45 gives digits "12345", power 2, n 5 and k -3.
    const long k = power - (n - 1);  // magnitude = digits x 10^k
    std::string out = sign;
    // For 123.45, k+n is 2, which gives " 123.45". For 0.05, digits "5", k -2 and k+n -1 give "
    // .05" with no leading zero. For 1e20, k is 20, which gives " 1D+20".
    if (std::labs(k) <= 16 && k + n <= 16) {
        if (k >= 0) {
            out += digits + std::string(static_cast<std::size_t>(k), '0');
        } else if (k + n > 0) {
            out += digits.substr(0, static_cast<std::size_t>(k + n)) + "." + digits.substr(static_cast<std::size_t>(k + n));
        } else {
            out += "." + std::string(static_cast<std::size_t>(-(k + n)), '0') + digits;
        }
        return out;
    }
    out += digits[0];
    if (n > 1) out += "." + digits.substr(1);
    // The exponent of the first digit, padded to two digits: 1.5e-20 gives " 1.5D-20".
    const long shown = k + n - 1;
    out += shown < 0 ? "D-" : "D+";
    const std::string magnitude = std::to_string(std::labs(shown));
    out += (magnitude.size() < 2 ? "0" : "") + magnitude;
    return out;
}

std::string decimalText(std::int16_t n) {
    const int value = n;
    std::string text(1, value < 0 ? '-' : ' ');
    // Negating a value widened to int cannot overflow, even for -32768.
    text += std::to_string(value < 0 ? -value : value);
    return text;
}

std::string formatAmount(double x) {
    const std::string t = decimalText(x);
    const std::size_t p = t.find('.');
    std::string u = t;
    if (p != std::string::npos) {
        // The text is rebuilt from the whole part so a magnitude below 1 gets its "0":
        // trunc(-0.057) is a zero, which gives " 0". The sign from t is then restored, and two
        // digits are cut, not rounded, which gives "-0.05".
        u = decimalText(std::trunc(x));
        u[0] = t[0];
        u += t.substr(p, 3);
    }
    // Padding to 9 and keeping the last 9 drops leading characters, the sign first.
    const std::string padded = std::string(9, ' ') + u;
    return padded.substr(padded.size() - 9);
}

std::string formatTotal(double total, int decimalPlaces) {
    // Past 15 digits a double no longer holds every decimal of that size: the plain rule.
    if (!std::isfinite(total) || std::fabs(total) >= 1e15) return formatAmount(total);
    char text[64];
    // Rounds to the decimals the amounts carry: 0.1 + 0.7 with one place gives "0.8".
    const auto written =
        std::to_chars(text, text + sizeof text, total, std::chars_format::fixed, std::clamp(decimalPlaces, 0, 9));
    if (written.ec != std::errc()) return formatAmount(total);

    std::string_view decimal(text, static_cast<std::size_t>(written.ptr - text));
    const bool negative = !decimal.empty() && decimal[0] == '-';
    if (negative) decimal.remove_prefix(1);
    const std::size_t point = decimal.find('.');
    const std::string_view whole = decimal.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);

    std::string u;
    // A sum that rounds to zero shows " 0". This holds even when to_chars wrote "-0.00".
    if (whole == "0" && fraction.empty()) {
        u = " 0";
    } else {
        u.assign(1, negative ? '-' : ' ');
        // The "0" before the point is kept as to_chars wrote it, for example " 0.8".
        u += whole;
        if (!fraction.empty()) {
            u += '.';
            // Decimals past two are cut: 1.239 gives "1.23".
            u += fraction.substr(0, 2);
        }
    }
    const std::string padded = std::string(9, ' ') + u;
    return padded.substr(padded.size() - 9);
}

}  // namespace osv
