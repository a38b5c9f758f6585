// The entry point of the full-screen programs on the Windows console. The programs of the
// suite run in turn in this process: when one starts another of them, it ends its run and
// the next one runs on the same console (see ConsoleLauncher).

#include "platform/full_screen_program.h"

#include <filesystem>
#include <memory>
#include <set>
#include <windows.h>

#include "platform/command_line.h"
#include "platform/program_ending.h"
#include "platform/run_interrupted.h"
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

// The console's part of a run: the console taken and given back, its interrupts watched, the
// programs of the suite run in turn on it, the texts for the user written through the console's
// writer.
class ConsoleSide : public ProgramSide {
public:
    ConsoleSide(std::string first, std::vector<SuiteProgram> suite, const OutputPolicy& outputPolicy)
        : first_(std::move(first)), suite_(std::move(suite)), outputPolicy_(outputPolicy) {}

    void run(ProgramEnding& ending) override {
        if (refused(first_, std::filesystem::current_path(), ending)) return;
        windows::ConsoleInterrupts interrupts;
        Screen screen;
        std::unique_ptr<windows::ConsolePresenter> presenter;
        try {
            presenter = std::make_unique<windows::ConsolePresenter>(screen);
        } catch (const windows::ConsoleUnavailable& unavailable) {
            writeError(std::string(startInAWindow) + " (" + unavailable.what() + ").\r\n");
            ending.status = noTerminalStatus;
            return;
        }
        std::set<std::string> names;
        for (const auto& program : suite_) names.insert(program.name);
        windows::ConsoleLauncher launcher(names, [&] {
            presenter->giveBack();
            interrupts.finished();
        });
        windows::ConsoleSpeaker speaker(*presenter);
        SystemClock clock;
        const std::filesystem::path home = std::filesystem::current_path();
        Directory directory(home);
        InterruptsPrintWatch printWatch(interrupts);
        const SettingsPrinterFactory printers(home, outputPolicy_, &printWatch);
        std::deque<std::string> typedAhead;

        std::string current = first_;
        for (;;) {
            const SuiteProgram* program = nullptr;
            for (const auto& candidate : suite_)
                if (candidate.name == current) program = &candidate;
            if (!program) {
                ending.failure = noSuchProgram(current);
                ending.status = internalErrorStatus;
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
            if (!runProgramBody(program->body, platform, ending)) break;
            const auto next = launcher.takeNext();
            if (!next) break;
            typedAhead = keyboard.takeUnread();
            current = next->name;
            if (refused(current, next->directory, ending)) break;
            directory = Directory(next->directory);
            screen = Screen();
            presenter->redrawAll();
        }
        presenter->giveBack();
        interrupts.finished();
    }
    void writeText(const std::string& utf8) override { writeError(utf8); }
    std::string_view lineEnd() const override { return "\r\n"; }

private:
    // A program refused in this folder ends the run (before the console is taken, for the first).
    bool refused(const std::string& name, const std::filesystem::path& home, ProgramEnding& ending) const {
        for (const auto& program : suite_) {
            if (program.name != name || !program.refusal) continue;
            std::string reason = program.refusal(home);
            if (reason.empty()) return false;
            ending.farewell = std::move(reason);
            ending.status = startFailureStatus;
            return true;
        }
        return false;
    }

    std::string first_;
    std::vector<SuiteProgram> suite_;
    const OutputPolicy& outputPolicy_;
};

}  // namespace

int runFullScreenProgram(const ProgramBody& body, const OutputPolicy& outputPolicy, const StartRefusal& refusal) {
    ConsoleSide side("", {SuiteProgram{"", body, refusal}}, outputPolicy);
    return runToTheEnd(side);
}

int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy) {
    ConsoleSide side(name, suite, outputPolicy);
    return runToTheEnd(side);
}

}  // namespace osv
