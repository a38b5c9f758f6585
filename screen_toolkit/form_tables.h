#pragma once
// The tables a program owns and the toolkit reads and writes: field definitions, field values,
// month lengths and list items.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace osv {

// What Enter or Tab requires before a field may be left. A field table may hold a number that
// names no rule (0, 7, ...): such a rule is never met.
enum class CompletionRule : std::int16_t {
    exactLength = 1,     // exactly the field's length, no blank
    notBlank = 2,        // something besides blanks
    always = 3,
    noBlank = 4,         // where the program has this rule: no blank at all
    date = 5,            // a valid date in the program's form
    positiveNumber = 6,  // reads as a number greater than 0
};
// The field tables are written as lists of numbers: a rule is its number.
constexpr bool operator==(CompletionRule rule, int number) { return static_cast<int>(rule) == number; }

struct FieldDefinition {
    constexpr FieldDefinition() = default;
    // The five numbers of a field, in the order the programs' constant lists give them.
    constexpr FieldDefinition(std::int16_t row, std::int16_t labelColumn, std::int16_t length, std::int16_t charClass,
                              std::int16_t completionRule)
        : row(row),
          labelColumn(labelColumn),
          length(length),
          charClass(charClass),
          completionRule(static_cast<CompletionRule>(completionRule)) {}

    std::int16_t row = 0;
    std::int16_t labelColumn = 0;  // column of the label's last character; the field follows it
    std::int16_t length = 0;
    std::int16_t charClass = 0;
    CompletionRule completionRule{};
};

struct FormTables {
    std::vector<FieldDefinition> fieldDef;  // indexed by field number
    std::vector<std::string> fieldValue;    // indexed by field number
    std::array<std::int16_t, 13> monthDays{};  // months 1 to 12; element 0 unused
    std::vector<std::string> listItem;      // items from 1; element 0 unused
};

}  // namespace osv
