// The entry point of the full-screen programs on the Windows console. The programs of the
// suite run in turn in this process: when one starts another of them, it ends its run and
// the next one runs on the same console (see ConsoleLauncher).

#include "platform/full_screen_program.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <windows.h>

#include "code_page/code_page_437.h"
#include "platform/command_line.h"
#include "platform/run_interrupted.h"
#include "platform/system_error_text.h"
#include "platform/windows/console_interrupts.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/console_launcher.h"
#include "platform/windows/console_presenter.h"
#include "platform/windows/console_speaker.h"
#include "platform/windows/console_text.h"
#include "platform/windows/print_wait.h"

namespace osv {

namespace {

void writeError(const std::string& utf8) { windows::writeUserText(::GetStdHandle(STD_ERROR_HANDLE), utf8); }

// Screen text (code page 437) as UTF-8 for standard error; control characters stay themselves.
std::string screenTextAsUtf8(const std::string& text) {
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            utf8.push_back(c);
        else
            utf8 += cp437::encodeUtf8(cp437::toUnicode(byte));
    }
    return utf8;
}

// A spooler's wait sees the console's interrupts as the key wait does.
class InterruptsPrintWatch : public PrintWaitWatch {
public:
    explicit InterruptsPrintWatch(const windows::ConsoleInterrupts& interrupts) : interrupts_(interrupts) {}
    void* wakeEvent() const override { return interrupts_.wakeEvent(); }
    int pendingEndRequest() const override { return interrupts_.pending(); }
    [[noreturn]] void endRun(int signalNumber) override { throw RunInterrupted(signalNumber); }

private:
    const windows::ConsoleInterrupts& interrupts_;
};

int runPrograms(const std::string& first, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy) {
    std::string farewell;
    std::string failure;
    int status = 0;
    // A program refused in this folder ends the run before the console is taken.
    const auto refused = [&](const std::string& name, const std::filesystem::path& home) {
        for (const auto& program : suite) {
            if (program.name != name || !program.refusal) continue;
            std::string reason = program.refusal(home);
            if (reason.empty()) return false;
            farewell = std::move(reason);
            status = startFailureStatus;
            return true;
        }
        return false;
    };
    if (refused(first, std::filesystem::current_path())) {
        writeError(screenTextAsUtf8(farewell) + "\r\n");
        return status;
    }
    try {
        windows::ConsoleInterrupts interrupts;
        Screen screen;
        std::unique_ptr<windows::ConsolePresenter> presenter;
        try {
            presenter = std::make_unique<windows::ConsolePresenter>(screen);
        } catch (const windows::ConsoleUnavailable& unavailable) {
            writeError(std::string(startInAWindow) + " (" + unavailable.what() + ").\r\n");
            return noTerminalStatus;
        }
        std::set<std::string> names;
        for (const auto& program : suite) names.insert(program.name);
        windows::ConsoleLauncher launcher(names, [&] {
            presenter->giveBack();
            interrupts.finished();
        });
        windows::ConsoleSpeaker speaker(*presenter);
        SystemClock clock;
        const std::filesystem::path home = std::filesystem::current_path();
        Directory directory(home);
        InterruptsPrintWatch printWatch(interrupts);
        const SettingsPrinterFactory printers(home, outputPolicy, &printWatch);
        std::deque<std::string> typedAhead;

        std::string current = first;
        for (;;) {
            const SuiteProgram* program = nullptr;
            for (const auto& candidate : suite)
                if (candidate.name == current) program = &candidate;
            if (!program) {
                failure = "nessun programma di nome " + current;
                status = internalErrorStatus;
                break;
            }
            // Each program starts as a new one would: a fresh screen and keyboard (function-key
            // redefinitions are a program's own), keys typed ahead kept.
            windows::ConsoleKeyboard keyboard(*presenter, interrupts);
            keyboard.putUnread(std::move(typedAhead));
            // Read again for each program: the menu's settings screen may have changed where
            // letters go for the program it starts next.
            const std::unique_ptr<Printer> printer = printers.printerNow();
            Platform platform{screen, keyboard, speaker, clock, directory, *printer, launcher, printers};
            farewell.clear();
            try {
                status = program->body(platform, farewell);
            } catch (const RunInterrupted& interrupted) {
                status = 128 + interrupted.signalNumber();
                break;
            } catch (const std::exception& error) {
                failure = userText(error);
                status = internalErrorStatus;
                break;
            } catch (...) {
                failure = "eccezione sconosciuta";
                status = internalErrorStatus;
                break;
            }
            const auto next = launcher.takeNext();
            if (!next) break;
            typedAhead = keyboard.takeUnread();
            current = next->name;
            if (refused(current, next->directory)) break;
            directory = Directory(next->directory);
            screen = Screen();
            presenter->redrawAll();
        }
        presenter->giveBack();
        interrupts.finished();
    } catch (const std::exception& error) {
        failure = userText(error);
        status = internalErrorStatus;
    }
    if (!farewell.empty()) {
        std::string text = screenTextAsUtf8(farewell);
        if (text.back() != '\n') text += "\r\n";
        writeError(text);
    }
    if (!failure.empty()) writeError("Errore interno: " + screenTextAsUtf8(failure) + "\r\n");
    return status;
}

}  // namespace

int runFullScreenProgram(const ProgramBody& body, const OutputPolicy& outputPolicy, const StartRefusal& refusal) {
    return runPrograms("", {SuiteProgram{"", body, refusal}}, outputPolicy);
}

int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy) {
    return runPrograms(name, suite, outputPolicy);
}

}  // namespace osv
