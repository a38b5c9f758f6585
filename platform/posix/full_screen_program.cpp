#include "platform/posix/full_screen_program.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <exception>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "code_page/code_page_437.h"
#include "platform/command_line.h"
#include "platform/posix/exec_launcher.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/print_wait.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_presenter.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/terminal_speaker.h"
#include "platform/run_interrupted.h"
#include "platform/system_error_text.h"

namespace osv {

namespace {

void writeError(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

// Screen text to the terminal's encoding; plain ASCII (line ends included) stays as it is.
std::string screenTextAsUtf8(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out.push_back(c);
        else
            out += cp437::encodeUtf8(cp437::toUnicode(byte));
    }
    return out;
}

// The printer sinks' wait watches the same signals as the key wait: an ending signal (TERM,
// HUP, INT, QUIT, ...) ends the run as it would there; a resize redraws the screen at once.
class SignalPrintWatch : public PrintWaitWatch {
public:
    SignalPrintWatch(SignalWatch& signals, TerminalPresenter& presenter) : signals_(signals), presenter_(presenter) {}
    SignalPrintWatch(const SignalPrintWatch&) = delete;
    SignalPrintWatch& operator=(const SignalPrintWatch&) = delete;

    int wakeDescriptor() const override { return signals_.wakeDescriptor(); }
    int takeEndRequest() override {
        const auto events = signals_.drain();
        if (events.continued) presenter_.resume();
        if (events.resized) presenter_.resized();
        return events.terminatingSignal;
    }
    void endingTakesLonger(std::chrono::milliseconds longer) override { SignalWatch::postponeForcedEnd(longer); }
    [[noreturn]] void endRun(int signalNumber) override { throw RunInterrupted(signalNumber); }

private:
    SignalWatch& signals_;
    TerminalPresenter& presenter_;
};

}  // namespace

std::optional<std::filesystem::path> startingDirectory(std::string& message) {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    if (!error) return path;
    message = error == std::errc::no_such_file_or_directory ? startText::directoryGone
                                                            : startText::directoryUnreadable + systemErrorText(error);
    return std::nullopt;
}

int runFullScreenProgram(const ProgramBody& body, const OutputPolicy& outputPolicy, const StartRefusal& refusal) {
    const std::string program = program_invocation_short_name;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        writeError(program + ": " + std::string(startInAWindow) + "\n");
        return noTerminalStatus;
    }
    // A file-size limit makes a write fail (and the program say so) instead of killing it
    // with the terminal still taken.
    ::signal(SIGXFSZ, SIG_IGN);
    std::string startMessage;
    const auto home = startingDirectory(startMessage);
    if (!home) {
        writeError(program + ": " + startMessage + "\n");
        return startFailureStatus;
    }
    if (refusal) {
        if (const std::string reason = refusal(*home); !reason.empty()) {
            writeError(screenTextAsUtf8(reason) + "\n");
            return startFailureStatus;
        }
    }
    std::string farewell;
    int status = 0;
    std::string failure;
    try {
        SignalWatch signals;
        Screen screen;
        std::unique_ptr<TerminalPresenter> presenter;
        try {
            presenter = std::make_unique<TerminalPresenter>(screen);
        } catch (const TerminalUnavailable& unavailable) {
            writeError(program + ": " + unavailable.what() + "\n");
            return noTerminalStatus;
        }
        KeyDecoder decoder;
        for (auto& [sequence, key] : presenter->keySequences()) decoder.addSequence(sequence, key);
        TerminalKeyboard keyboard(*presenter, signals, std::move(decoder), STDIN_FILENO);
        TerminalSpeaker speaker(*presenter, [&keyboard] { return keyboard.keysWaiting(); });
        SystemClock clock;
        const std::filesystem::path workIn = homeToWorkIn(*home, PATH_MAX);
        Directory directory(workIn);
        SignalPrintWatch printWatch(signals, *presenter);
        const SettingsPrinterFactory printers(workIn, outputPolicy, &printWatch);
        const std::unique_ptr<Printer> printer = printers.printerNow();
        ExecLauncher launcher([&presenter] { presenter->giveBack(); });
        Platform platform{screen, keyboard, speaker, clock, directory, *printer, launcher, printers};
        try {
            status = body(platform, farewell);
        } catch (const RunInterrupted& interrupted) {
            status = 128 + interrupted.signalNumber();
        } catch (const std::exception& error) {
            failure = userText(error);
            status = internalErrorStatus;
        } catch (...) {
            // Nothing may pass here unseen: outside main it would end the process with the
            // terminal still taken.
            failure = "eccezione sconosciuta";
            status = internalErrorStatus;
        }
        presenter->giveBack();
    } catch (const std::exception& error) {
        // Setting up failed (the terminal is already given back by the presenter's destructor).
        failure = userText(error);
        status = internalErrorStatus;
    }
    if (!farewell.empty()) {
        std::string text = screenTextAsUtf8(farewell);
        if (text.back() != '\n') text.push_back('\n');
        writeError(text);
    }
    if (!failure.empty()) writeError("Errore interno: " + screenTextAsUtf8(failure) + "\n");
    return status;
}

int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy) {
    // The next program replaces this process (exec), so only the named one runs here.
    for (const auto& program : suite)
        if (program.name == name) return runFullScreenProgram(program.body, outputPolicy, program.refusal);
    writeError("Errore interno: nessun programma di nome " + name + "\n");
    return internalErrorStatus;
}

}  // namespace osv
