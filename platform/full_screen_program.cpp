/*
 * Runs a program body or a whole side and turns how it ended into an exit status and the last text
 * the user sees. runProgramBody catches every way the body can leave, so a `ProgramEnding` always
 * comes back filled with a status and, on an error, a failure text. runToTheEnd runs the side,
 * which fills that same `ProgramEnding`, then writes the farewell and then the failure line
 * through the side, and returns the status. Screen text in code page 437 is turned into UTF-8
 * before it is written.
 */
#include <exception>

#include "code_page/code_page_437.h"
#include "platform/program_ending.h"
#include "platform/run_interrupted.h"
#include "platform/system_error_text.h"

namespace osv {

namespace {
constexpr const char* unknownException = "eccezione sconosciuta";
constexpr const char* internalErrorLead = "Errore interno: ";
}  // namespace

std::string screenTextAsUtf8(const std::string& text) {
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x80 are copied unchanged; any other byte goes through the code page 437
        // table to Unicode and is then encoded as UTF-8.
        if (byte < 0x80)
            utf8.push_back(c);
        else
            utf8 += cp437::encodeUtf8(cp437::toUnicode(byte));
    }
    return utf8;
}

std::string internalErrorLine(const std::string& failure) { return internalErrorLead + screenTextAsUtf8(failure); }

std::string noSuchProgram(const std::string& name) { return "nessun programma di nome " + name; }

bool runProgramBody(const ProgramBody& body, Platform& platform, ProgramEnding& ending) {
    // Cleared before the body runs, so the farewell holds only text that this run left.
    ending.farewell.clear();
    try {
        ending.status = body(platform, ending.farewell);
        return true;
    } catch (const RunInterrupted& interrupted) {
        // For example, an interrupt by signal 2 ends the run with status 130.
        ending.status = 128 + interrupted.signalNumber();
    } catch (const std::exception& error) {
        ending.failure = userText(error);
        ending.status = internalErrorStatus;
    } catch (...) {
        // Nothing may pass here unseen: outside main it would end the process with the
        // terminal still taken.
        ending.failure = unknownException;
        ending.status = internalErrorStatus;
    }
    return false;
}

int runToTheEnd(ProgramSide& side) {
    ProgramEnding ending;
    try {
        side.run(ending);
    } catch (const std::exception& error) {
        // Setting up failed (the screen is already given back by the side's destructors).
        ending.failure = userText(error);
        ending.status = internalErrorStatus;
    }
    if (!ending.farewell.empty()) {
        std::string text = screenTextAsUtf8(ending.farewell);
        // A farewell that already ends in a line feed gets no second line end.
        if (text.back() != '\n') text += side.lineEnd();
        side.writeText(text);
    }
    // The failure line comes after the farewell, so when both are present they appear in that
    // order.
    if (!ending.failure.empty())
        side.writeText(internalErrorLine(ending.failure) + std::string(side.lineEnd()));
    return ending.status;
}

}  // namespace osv
