#pragma once
// Record layouts of the suite's data files: the section record and the payment record, as
// the programs of the suite write them (fixed-width CP437 text fields, blank padded), and the
// index entries.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "suite_data/suite_names.h"

namespace osv {

struct TextField {
    int offset;
    int width;
};

namespace paymentField {
constexpr TextField memberCode{0, 8}, memberName{8, 24}, unused{32, 10}, membershipNo{42, 8}, address{50, 28},
    postcode{78, 5}, town{83, 18}, province{101, 2}, paymentId{103, 2}, memberType{105, 1}, description{106, 25};
// duesAmount, duesHeadOffice, duesSection, enrolmentAmount, enrolmentHeadOffice, enrolmentSection
constexpr std::array<TextField, 6> amount{{{131, 6}, {137, 6}, {143, 6}, {149, 6}, {155, 6}, {161, 6}}};
}  // namespace paymentField

namespace sectionField {
constexpr TextField sectionName{0, 18}, sectionCode{18, 8}, sectionPlace{26, 18}, signatureTitle{44, 20},
    signatureCode{64, 8}, signatureName{72, 24};
}  // namespace sectionField

// The bytes of a field, exactly as stored.
inline std::string_view fieldOf(std::string_view record, TextField field) {
    if (static_cast<std::size_t>(field.offset) >= record.size()) return {};
    return record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width));
}
// Stores text left-justified and blank padded (cut to the width) into a record.
inline void putField(std::string& record, TextField field, std::string_view text) {
    if (record.size() < static_cast<std::size_t>(field.offset + field.width))
        record.resize(static_cast<std::size_t>(field.offset + field.width), ' ');
    for (int i = 0; i < field.width; ++i)
        record[static_cast<std::size_t>(field.offset + i)] =
            static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ';
}
// Removes trailing blanks (0x20 only).
inline std::string trimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

// A payment as the fixtures and the data tool write it: every field as text.
struct PaymentFields {
    std::string memberCode, memberName, unused, membershipNo, address, postcode, town, province, paymentId,
        memberType, description;
    std::array<std::string, 6> amount;

    std::string encode() const {
        std::string record(static_cast<std::size_t>(recordLength::payment), ' ');
        putField(record, paymentField::memberCode, memberCode);
        putField(record, paymentField::memberName, memberName);
        putField(record, paymentField::unused, unused);
        putField(record, paymentField::membershipNo, membershipNo);
        putField(record, paymentField::address, address);
        putField(record, paymentField::postcode, postcode);
        putField(record, paymentField::town, town);
        putField(record, paymentField::province, province);
        putField(record, paymentField::paymentId, paymentId);
        putField(record, paymentField::memberType, memberType);
        putField(record, paymentField::description, description);
        for (std::size_t k = 0; k < 6; ++k) putField(record, paymentField::amount[k], amount[k]);
        return record;
    }
};

struct SectionFields {
    std::string sectionName, sectionCode, sectionPlace, signatureTitle, signatureCode, signatureName;

    std::string encode() const {
        std::string record(static_cast<std::size_t>(recordLength::section), ' ');
        putField(record, sectionField::sectionName, sectionName);
        putField(record, sectionField::sectionCode, sectionCode);
        putField(record, sectionField::sectionPlace, sectionPlace);
        putField(record, sectionField::signatureTitle, signatureTitle);
        putField(record, sectionField::signatureCode, signatureCode);
        putField(record, sectionField::signatureName, signatureName);
        return record;
    }
};

// A payments index entry: 16-bit signed, least significant byte first.
inline std::string encodeIndexEntry(std::int16_t recordNumber) {
    const auto value = static_cast<std::uint16_t>(recordNumber);
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
inline std::int16_t decodeIndexEntry(std::string_view bytes) {
    const auto low = static_cast<std::uint8_t>(bytes.size() > 0 ? bytes[0] : 0);
    const auto high = static_cast<std::uint8_t>(bytes.size() > 1 ? bytes[1] : 0);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace osv
