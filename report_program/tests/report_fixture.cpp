/*
 * Builds the suite home that PRNQUOTE tests run on: sample payment and section records, their
 * encoded bytes, and the files ReportFixture writes into a TestPlatform's home. reportFileLines
 * splits the report work file that the program leaves behind back into records.
 */
#include "report_program/tests/report_fixture.h"

#include <filesystem>

namespace osv::testing {

PaymentFields samplePayment(int n, const std::string& paymentId, const std::string& memberType,
                            const std::array<std::string, 6>& amount) {
    const std::string number = std::to_string(n);
    PaymentFields p;
    p.memberCode = "C" + number;
    p.memberName = "SOCIO NUMERO " + number;
    p.unused = "0000000000";
    p.membershipNo = "M" + number;
    p.address = "VIA ROMA " + number;
    p.postcode = "00100";
    p.town = "ROMA";
    p.province = "RM";
    p.paymentId = paymentId;
    p.memberType = memberType;
    p.description = "QUOTA " + number;
    p.amount = amount;
    return p;
}

SectionFields sampleSection() {
    return {"PESCARA", "PE01", "Pescara", "IL PRESIDENTE", "PE01", "MARIO ROSSI"};
}

std::string encodePayments(const std::vector<PaymentFields>& payments) {
    std::string bytes;
    // Payments are stored back to back with no separators, so the file is the concatenation of
    // each record's encoding.
    bytes.reserve(payments.size() * static_cast<std::size_t>(recordLength::payment));
    for (const auto& payment : payments) bytes += payment.encode();
    return bytes;
}

std::string encodeIndex(const std::vector<std::int16_t>& entries) {
    std::string bytes;
    for (const auto entry : entries) bytes += encodeIndexEntry(entry);
    return bytes;
}

void ReportFixture::write(const TestPlatform& platform) const {
    if (pointerRecord) platform.writeFile(fileName::archivePointer, *pointerRecord);
    if (section) platform.writeFile(fileName::section, section->encode());
    // With no archive directory, neither payments nor index are written, though the pointer file
    // may still name one.
    if (!archiveDir) return;
    std::filesystem::create_directories(platform.home() / *archiveDir);
    platform.writeFile(std::filesystem::path(*archiveDir) / paymentsFileName, encodePayments(payments));
    std::vector<std::int16_t> entries;
    if (index) {
        entries = *index;
    } else {
        for (std::size_t i = 1; i <= payments.size(); ++i) entries.push_back(static_cast<std::int16_t>(i));
    }
    platform.writeFile(std::filesystem::path(*archiveDir) / indexFileName, encodeIndex(entries));
}

std::vector<std::string> reportFileLines(const TestPlatform& platform) {
    const std::string bytes = platform.readFile(fileName::reportWork);
    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    std::vector<std::string> lines;
    // Only whole records are returned; a trailing partial record is dropped.
    for (std::size_t offset = 0; offset + length <= bytes.size(); offset += length)
        lines.push_back(bytes.substr(offset, length));
    return lines;
}

}  // namespace osv::testing
