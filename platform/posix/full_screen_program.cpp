/*
 * Runs one full-screen program of the suite on a POSIX terminal. runFullScreenProgram first checks
 * that standard input and output are a terminal and ignores SIGXFSZ. It then takes the current
 * directory as home, lets the program's start refusal veto it, and hands a TerminalSide to
 * runToTheEnd. TerminalSide::run builds the platform services on the terminal, runs the program
 * body on them and gives the terminal back. SignalPrintWatch lets a printer's wait answer the same
 * signal watch as the key wait.
 */
#include "platform/posix/full_screen_program.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/command_line.h"
#include "platform/posix/exec_launcher.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/print_wait.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_presenter.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/terminal_speaker.h"
#include "platform/program_ending.h"
#include "platform/run_interrupted.h"
#include "platform/system_error_text.h"

namespace osv {

namespace {

// Loops because a write may take only part of the text; a failed or empty write ends quietly,
// there being nowhere else to report it.
void writeError(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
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
        // A continue after a stop restores the terminal and a resize redraws; the ending signal's
        // number is handed to the printer wait to act on.
        const auto events = signals_.drain();
        if (events.continued) presenter_.resume();
        if (events.resized) presenter_.resized();
        return events.terminatingSignal;
    }
    void endingTakesLonger(std::chrono::milliseconds longer) override { SignalWatch::postponeForcedEnd(longer); }
    // Thrown, not an exit, so the run unwinds through its callers like an interrupted key wait.
    [[noreturn]] void endRun(int signalNumber) override { throw RunInterrupted(signalNumber); }

private:
    SignalWatch& signals_;
    TerminalPresenter& presenter_;
};

// The terminal's part of a run: the terminal taken and given back, the signals watched, the
// texts for the user written to standard error as UTF-8.
class TerminalSide : public ProgramSide {
public:
    TerminalSide(std::string program, const ProgramBody& body, const OutputPolicy& outputPolicy,
                 const std::filesystem::path& home)
        : program_(std::move(program)), body_(body), outputPolicy_(outputPolicy), home_(home) {}

    void run(ProgramEnding& ending) override {
        // Order of locals matters: the presenter outlives the keyboard, speaker and launcher,
        // which refer to it, because locals are destroyed in reverse.
        SignalWatch signals;
        Screen screen;
        std::unique_ptr<TerminalPresenter> presenter;
        try {
            presenter = std::make_unique<TerminalPresenter>(screen);
        } catch (const TerminalUnavailable& unavailable) {
            // Without a usable terminal nothing has been drawn: the reason goes to standard error
            // and the run ends with noTerminalStatus.
            writeError(program_ + ": " + unavailable.what() + "\n");
            ending.status = noTerminalStatus;
            return;
        }
        KeyDecoder decoder;
        for (auto& [sequence, key] : presenter->keySequences()) decoder.addSequence(sequence, key);
        TerminalKeyboard keyboard(*presenter, signals, std::move(decoder), STDIN_FILENO);
        TerminalSpeaker speaker(*presenter, [&keyboard] { return keyboard.keysWaiting(); });
        SystemClock clock;
        const std::filesystem::path workIn = homeToWorkIn(home_, PATH_MAX);
        Directory directory(workIn);
        SignalPrintWatch printWatch(signals, *presenter);
        // The printers get the print watch so that a signal arriving while printing is handled as
        // during a key wait.
        const SettingsPrinterFactory printers(workIn, outputPolicy_, &printWatch);
        const std::unique_ptr<Printer> printer = printers.printerNow();
        // Captures the presenter by reference; it is still alive because startProgram is called
        // from inside the body below.
        ExecLauncher launcher([&presenter] { presenter->giveBack(); });
        Platform platform{screen, keyboard, speaker, clock, directory, *printer, launcher, printers};
        runProgramBody(body_, platform, ending);
        // Also given back on a normal return, as the launcher's callback runs only just before an
        // exec.
        presenter->giveBack();
    }
    void writeText(const std::string& utf8) override { writeError(utf8); }
    std::string_view lineEnd() const override { return "\n"; }

private:
    std::string program_;
    const ProgramBody& body_;
    const OutputPolicy& outputPolicy_;
    std::filesystem::path home_;
};

}  // namespace

std::optional<std::filesystem::path> startingDirectory(std::string& message) {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    if (!error) return path;
    // A current directory that has been removed gets its own message; any other error adds the
    // system's text.
    message = error == std::errc::no_such_file_or_directory ? startText::directoryGone
                                                            : startText::directoryUnreadable + systemErrorText(error);
    return std::nullopt;
}

int runFullScreenProgram(const ProgramBody& body, const OutputPolicy& outputPolicy, const StartRefusal& refusal) {
    const std::string program = program_invocation_short_name;
    // Both must be a terminal: with either redirected to a pipe or file the program says so and
    // ends with noTerminalStatus.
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
        // An empty reason lets the program start; any other reason is written as UTF-8 and the
        // start fails.
        if (const std::string reason = refusal(*home); !reason.empty()) {
            writeError(screenTextAsUtf8(reason) + "\n");
            return startFailureStatus;
        }
    }
    TerminalSide side(program, body, outputPolicy, *home);
    return runToTheEnd(side);
}

int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy) {
    // The next program replaces this process (exec), so only the named one runs here.
    for (const auto& program : suite)
        if (program.name == name) return runFullScreenProgram(program.body, outputPolicy, program.refusal);
    writeError(internalErrorLine(noSuchProgram(name)) + "\n");
    return internalErrorStatus;
}

}  // namespace osv
