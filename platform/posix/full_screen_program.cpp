#include "platform/full_screen_program.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/code_page_437.h"
#include "platform/posix/exec_launcher.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_presenter.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/terminal_speaker.h"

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

}  // namespace

int runFullScreenProgram(const ProgramBody& body) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        writeError("This program draws on a text terminal: start it with its standard input and output on a terminal.\n");
        return noTerminalStatus;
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
            writeError(std::string("Cannot use the terminal: ") + unavailable.what() + "\n");
            return noTerminalStatus;
        }
        KeyDecoder decoder;
        for (auto& [sequence, key] : presenter->keySequences()) decoder.addSequence(sequence, key);
        TerminalKeyboard keyboard(*presenter, signals, std::move(decoder), STDIN_FILENO);
        TerminalSpeaker speaker(*presenter);
        SystemClock clock;
        const std::filesystem::path home = std::filesystem::current_path();
        Directory directory(home);
        const std::unique_ptr<Printer> printer = printerFromEnvironment(home);
        ExecLauncher launcher([&presenter] { presenter->giveBack(); });
        Platform platform{screen, keyboard, speaker, clock, directory, *printer, launcher};
        try {
            status = body(platform, farewell);
        } catch (const TerminalInterrupted& interrupted) {
            status = 128 + interrupted.signalNumber();
        } catch (const std::exception& error) {
            failure = error.what();
            status = internalErrorStatus;
        } catch (...) {
            // Nothing may pass here unseen: outside main it would end the process with the
            // terminal still taken.
            failure = "unknown exception";
            status = internalErrorStatus;
        }
        presenter->giveBack();
    } catch (const std::exception& error) {
        // Setting up failed (the terminal is already given back by the presenter's destructor).
        failure = error.what();
        status = internalErrorStatus;
    }
    if (!farewell.empty()) {
        std::string text = screenTextAsUtf8(farewell);
        if (text.back() != '\n') text.push_back('\n');
        writeError(text);
    }
    if (!failure.empty()) writeError("Internal error: " + screenTextAsUtf8(failure) + "\n");
    return status;
}

int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite) {
    // The next program replaces this process (exec), so only the named one runs here.
    for (const auto& program : suite)
        if (program.name == name) return runFullScreenProgram(program.body);
    writeError("Internal error: no program named " + name + "\n");
    return internalErrorStatus;
}

}  // namespace osv
