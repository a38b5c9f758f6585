// Whatever the data files hold, a whole session either ends normally (report viewed, letter
// printed, menuosv started) or stops on the fatal-error screen: never a crash, a hang or a
// half-written print-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv::testing {
namespace {

std::string randomBytes(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(count, '\0');
    for (char& c : out) c = static_cast<char>(byte(random));
    return out;
}

template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// Amount texts that stress the number reading: huge, tiny, empty, signs, exponents, garbage.
const std::vector<std::string> nastyAmounts = {
    "9E9999", "-1D308", "1e-999", "&H10  ", "......", std::string(6, '\0'), "  31.5", "-0.005",
    "1 000 ", "3e2   ", "+-1   ", "E5    ", "99999.", ".5e+  ", "\xFF\xFE\x01\x02\x03\x04", "      "};

TEST(HostileFiles, ASessionEndsNormallyOrOnTheFatalScreen) {
    std::mt19937 random(20261212);
    int ended = 0, stopped = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestPlatform test;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        std::string payments;
        for (int i = 0; i < count; ++i) {
            std::string record = randomBytes(random, recordLength::payment);
            for (const auto& field : paymentField::amount) putField(record, field, pick(random, nastyAmounts));
            payments += record;
        }
        payments += randomBytes(random, static_cast<std::size_t>(round % 3));  // a partial record now and then
        std::string index;
        std::uniform_int_distribution<int> entry(round % 4 == 0 ? -2 : 1, count + 5);
        for (int i = 0; i < count; ++i) index += encodeIndexEntry(static_cast<std::int16_t>(entry(random)));
        index += randomBytes(random, static_cast<std::size_t>(round % 2));

        test.writeFile("selarchi.dat", "2025.osv");
        test.writeFile("sezione.dat", randomBytes(random, recordLength::section));
        test.writeFile("2025.osv/versamen.arc", payments);
        test.writeFile("2025.osv/verscodi.ind", index);

        test.keyboard.type("\r\r").type("v");
        for (auto scan : {key::down, key::down, key::pageDown, key::right, key::right, key::right, key::right,
                          key::right, key::left, key::pageUp, key::up})
            test.keyboard.press(scan);
        test.keyboard.type("\x1b").type("\r\r").type("s").type("n").type("\x1b\x1b\x1b\x1b");

        ReportProgram program(test.platform());
        const int status = program.run();
        if (status == 0) {
            ++ended;
            EXPECT_EQ(test.launcher.started, std::vector<std::string>{"menuosv"});
            ASSERT_EQ(test.printer.jobs, 1);
            EXPECT_EQ(test.printer.bytes.substr(0, 2), "\x1b@");
            EXPECT_EQ(test.printer.bytes.back(), '\f');
            // Random section and payment bytes never reach the printer as its commands.
            const std::string& bytes = test.printer.bytes;
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1b'), 1);
            EXPECT_EQ(bytes.find('\f'), bytes.size() - 1);
            EXPECT_FALSE(test.exists("video2.pro"));
        } else {
            ++stopped;
            // A bad index entry, or totals that no number can hold.
            const std::string farewell = program.farewell();
            EXPECT_TRUE(farewell.find("Numero del record errato") != std::string::npos ||
                        farewell.rfind("Overflow nel modulo PRNQUOTE all'indirizzo buildReport", 0) == 0)
                << farewell;
            EXPECT_TRUE(test.launcher.started.empty());
            EXPECT_EQ(test.printer.jobs, 0);
        }
    }
    // The rounds must exercise both endings, or the test proves less than it says.
    EXPECT_GT(ended, 0);
    EXPECT_GT(stopped, 0);
}

}  // namespace
}  // namespace osv::testing
