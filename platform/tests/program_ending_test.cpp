/*
 * Checks that runToTheEnd turns every way a program body can end into the exit status: a returned
 * number, a RunInterrupted, a std::exception or any other thrown value. It also checks that each
 * text is written only after the side has given its screen back. StandInSide puts "taken", "given
 * back" and every writeText into one events list, so comparing that list checks the order. The
 * body runs through runProgramBody on a TestPlatform that lives only inside run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_ending.h"
#include "platform/run_interrupted.h"
#include "platform/testing/test_platform.h"

namespace osv {
namespace {

// A side that records when it takes and gives back its screen and what it writes, in order.
class StandInSide : public ProgramSide {
public:
    // With failsSettingUp set, run takes the screen and gives it back, then throws before any body
    // runs, which models a failure while setting up.
    StandInSide(ProgramBody body, std::string lineEnd, bool failsSettingUp = false)
        : body_(std::move(body)), lineEnd_(std::move(lineEnd)), failsSettingUp_(failsSettingUp) {}

    void run(ProgramEnding& ending) override {
        testing::TestPlatform wired;
        events.push_back("taken");
        if (failsSettingUp_) {
            events.push_back("given back");
            throw std::runtime_error("impostazione fallita");
        }
        // When the body throws, the assignment is skipped and bodyReturned stays false; each
        // case's returned field checks this.
        bodyReturned = runProgramBody(body_, wired.platform(), ending);
        events.push_back("given back");
    }
    void writeText(const std::string& utf8) override { events.push_back("write " + utf8); }
    std::string_view lineEnd() const override { return lineEnd_; }

    std::vector<std::string> events;
    bool bodyReturned = false;

private:
    ProgramBody body_;
    std::string lineEnd_;
    bool failsSettingUp_;
};

TEST(ProgramEnding, EveryWayOutBecomesTheStatusAndTheTextsWrittenAfterTheScreenIsGivenBack) {
    const struct {
        const char* what;
        ProgramBody body;
        const char* lineEnd;
        int status;
        bool returned;
        std::vector<std::string> written;
    } cases[] = {
        {"a status and no farewell", [](Platform&, std::string&) { return 3; }, "\n", 3, true, {}},
        {"a farewell in code page 437 gets the side's line end",
         [](Platform&, std::string& farewell) {
             farewell = "Archivio \x8A stato chiuso";  // 0x8A: e grave
             return 0;
         },
         "\r\n", 0, true, {"write Archivio \xC3\xA8 stato chiuso\r\n"}},
        {"a farewell with its own line end gets no other",
         [](Platform&, std::string& farewell) {
             farewell = "fine\n";
             return 0;
         },
         "\r\n", 0, true, {"write fine\n"}},
        {"an interrupt: 128 + the signal, the farewell left before it kept",
         [](Platform&, std::string& farewell) -> int {
             farewell = "interrotto";
             // The farewell is set before the throw, so the expected write shows that runToTheEnd
             // keeps it after an interrupt and adds the line end.
             throw RunInterrupted(15);
         },
         "\n", 128 + 15, false, {"write interrotto\n"}},
        {"an error: its text on the internal error's line",
         [](Platform&, std::string&) -> int { throw std::runtime_error("indice rovinato \x85"); }, "\n",
         internalErrorStatus, false, {"write Errore interno: indice rovinato \xC3\xA0\n"}},
        {"anything else thrown", [](Platform&, std::string&) -> int { throw 42; }, "\r\n", internalErrorStatus, false,
         {"write Errore interno: eccezione sconosciuta\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandInSide side(c.body, c.lineEnd);
        EXPECT_EQ(runToTheEnd(side), c.status);
        EXPECT_EQ(side.bodyReturned, c.returned);
        // "taken" and "given back" always come first, so any text written while the screen is held
        // makes the lists differ.
        std::vector<std::string> expected = {"taken", "given back"};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        EXPECT_EQ(side.events, expected);
    }
}

TEST(ProgramEnding, AFailureWhileSettingUpIsAnInternalError) {
    // The body would return 0 but never runs; the runtime_error's text still follows the internal
    // error's prefix, written after the screen is back.
    StandInSide side([](Platform&, std::string&) { return 0; }, "\n", true);
    EXPECT_EQ(runToTheEnd(side), internalErrorStatus);
    EXPECT_EQ(side.events,
              (std::vector<std::string>{"taken", "given back", "write Errore interno: impostazione fallita\n"}));
}

}  // namespace
}  // namespace osv
