#pragma once
// The tables a program owns and the toolkit reads and writes: field definitions, field values,
// month lengths and list items.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace osv {

struct FieldDefinition {
    std::int16_t row = 0;
    std::int16_t labelColumn = 0;  // column of the label's last character; the field follows it
    std::int16_t length = 0;
    std::int16_t charClass = 0;
    std::int16_t completionRule = 0;
};

struct FormTables {
    std::vector<FieldDefinition> fieldDef;  // indexed by field number
    std::vector<std::string> fieldValue;    // indexed by field number
    std::array<std::int16_t, 13> monthDays{};  // months 1 to 12; element 0 unused
    std::vector<std::string> listItem;      // items from 1; element 0 unused
};

}  // namespace osv
