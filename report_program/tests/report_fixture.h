#pragma once
// A suite home for PRNQUOTE tests, built by code: the archive pointer file, the section file
// and a work archive holding a payments file and its index.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "suite_data/archive_records.h"
#include "platform/testing/test_platform.h"

namespace osv::testing {

// A member's payment; the other fields are filled from the member number n so lines differ.
PaymentFields samplePayment(int n, const std::string& paymentId = "01", const std::string& memberType = "O",
                            const std::array<std::string, 6>& amount = {"31.5", "15", "16.5", "", "", ""});
SectionFields sampleSection();

// The bytes of a payments file and of a payments index.
std::string encodePayments(const std::vector<PaymentFields>& payments);
std::string encodeIndex(const std::vector<std::int16_t>& entries);

struct ReportFixture {
    // Record 1 of selarchi.dat; nullopt leaves the pointer file out.
    std::optional<std::string> pointerRecord = std::string("2024.osv");
    // The work archive's directory as it is on disk; nullopt leaves it out.
    std::optional<std::string> archiveDir = std::string("2024.osv");
    std::optional<SectionFields> section = sampleSection();
    std::vector<PaymentFields> payments;
    // The index entries; nullopt writes 1 .. payments.size() in order.
    std::optional<std::vector<std::int16_t>> index;
    std::string paymentsFileName = fileName::payments;
    std::string indexFileName = fileName::paymentIndex;

    // Writes everything into the platform's suite home.
    void write(const TestPlatform& platform) const;
};

// The whole records of video2.pro in the suite home, record 1 first.
std::vector<std::string> reportFileLines(const TestPlatform& platform);

}  // namespace osv::testing
