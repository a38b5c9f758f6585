#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/ascii.h"

namespace osv {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Far beyond any double exponent, small enough that sums of two stay in range.
constexpr long exponentLimit = 100000;

long clampExponent(long e) { return std::clamp(e, -exponentLimit, exponentLimit); }

// The bytes of the text that take part in the number, upper-cased, skipped ones left out.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skip(); }
    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : ascii::upper(text_[position_]); }
    void advance() {
        ++position_;
        skip();
    }

private:
    void skip() {
        while (position_ < text_.size() && isSkipped(text_[position_])) ++position_;
    }
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

NumberReading readNumberText(std::string_view text) {
    Cursor in(text);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    std::string digits;  // significant digits, leading zeros dropped
    bool anyDigit = false;
    bool seenPoint = false;
    long fractionDigits = 0;
    for (;;) {
        const char c = in.peek();
        if (isDigit(c)) {
            anyDigit = true;
            if (!(digits.empty() && c == '0')) digits += c;
            if (seenPoint) fractionDigits = clampExponent(fractionDigits + 1);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        in.advance();
    }
    if (!anyDigit) return {};

    long exponent = 0;
    if (in.peek() == 'E' || in.peek() == 'D') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        while (isDigit(in.peek())) {
            exponent = clampExponent(exponent * 10 + (in.peek() - '0'));
            in.advance();
        }
        if (exponentNegative) exponent = -exponent;
    }

    NumberReading reading;
    reading.decimalPlaces = static_cast<int>(std::clamp(fractionDigits - exponent, 0L, 9L));
    if (digits.empty()) {
        reading.value = negative ? -0.0 : 0.0;
        return reading;
    }
    // digits x 10^(exponent - fractionDigits), rounded once by strtod; no decimal point, so
    // the locale has no say.
    const std::string scientific = digits + "e" + std::to_string(clampExponent(exponent - fractionDigits));
    double value = std::strtod(scientific.c_str(), nullptr);
    if (std::isinf(value)) value = std::numeric_limits<double>::max();
    reading.value = negative ? -value : value;
    return reading;
}

}  // namespace osv
