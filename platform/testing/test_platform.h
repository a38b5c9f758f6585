#pragma once
// Test stand-ins of the platform services and a bundle that wires them with a temporary
// suite home directory, so a whole program can run in-process: scripted keys in; screen,
// sounds, files and printer bytes out.

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.h"
#include "testing/files.h"

namespace osv::testing {

// Thrown when a program asks for a key after the script has run out, so no test can hang.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedKeyboard : public Keyboard {
public:
    // Queues keys: text gives one key per byte; press() an extended key.
    ScriptedKeyboard& type(const std::string& text);
    ScriptedKeyboard& press(std::uint8_t scanCode);
    ScriptedKeyboard& key(const std::string& oneKey);
    // Runs a check when the program reaches this point of the script (asks for the next key).
    ScriptedKeyboard& then(std::function<void()> check);

    std::size_t keysRead() const { return keysRead_; }
    std::size_t keysLeft() const;
    // Keys read so far at each discard of typed-ahead keys (scripted keys are never dropped).
    std::vector<std::size_t> discards;

protected:
    std::string nextKey() override;
    void discardDeviceKeys() override { discards.push_back(keysRead_); }

private:
    std::deque<std::variant<std::string, std::function<void()>>> script_;
    std::size_t keysRead_ = 0;
};

class RecordingSpeaker : public Speaker {
public:
    struct Sound {
        int hertz = 0;  // 0 for the console bell
        double ticks = 0;
        bool isBell() const { return hertz == 0; }
        bool operator==(const Sound&) const = default;
    };
    void tone(int hertz, double ticks) override { sounds.push_back({hertz, ticks}); }
    void bell() override { sounds.push_back({0, 0}); }
    int bellCount() const;
    int toneCount(int hertz) const;

    std::vector<Sound> sounds;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date date = {12, 12, 2026}) : date(date) {}
    Date today() const override { return date; }
    Date date;
};

class MemoryPrinter : public Printer {
public:
    void print(std::string_view job) override;
    void print(std::string_view job, const PrintoutInfo& given) override;
    std::string bytes;
    PrintoutInfo info;  // what the last print-out said of itself
    int jobs = 0;
    bool failing = false;  // when set, every print-out fails with error 57
    std::string failureDetail;  // the cause the failure carries
};

class RecordingLauncher : public ProgramLauncher {
public:
    void startProgram(const std::string& name, const Directory& currentDirectory) override;
    std::vector<std::string> started;
    std::filesystem::path startedIn;
    bool programMissing = false;  // when set, every start fails with error 53
};

// Everything a program needs, the suite home being a new temporary directory.
class TestPlatform {
public:
    TestPlatform();
    Platform& platform() { return platform_; }
    const std::filesystem::path& home() const { return home_.path(); }

    // Whole-file helpers for fixtures and checks.
    void writeFile(const std::filesystem::path& relative, const std::string& bytes) const;
    std::string readFile(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;

    TemporaryDirectory home_;
    Screen screen;
    ScriptedKeyboard keyboard;
    RecordingSpeaker speaker;
    FixedClock clock;
    Directory directory;
    MemoryPrinter printer;
    RecordingLauncher launcher;
    // The real printers of the settings (OSV_PRINTER, the user's settings file) in the suite
    // home, with no protected files: a test sets the variables it means.
    SettingsPrinterFactory printerFactory;

private:
    Platform platform_;
};

// The screen as text, one line per row with its number, code page 437 shown as UTF-8, so a
// failing test shows what the user would have seen. Rows from first to last.
std::string dumpScreen(const Screen& screen, int firstRow = 1, int lastRow = Screen::rows);
// The colours of a run of cells as "fg/bg" per cell, blink as fg + 16 ("31/4").
std::string colourAt(const Screen& screen, int row, int column);
// True when every cell of the run has this foreground (0-31, blink as +16) and background.
bool runHasColour(const Screen& screen, int row, int firstColumn, int width, int foreground, int background);

// Code page 437 bytes of a UTF-8 text (for writing expected screens and files readably).
std::string cp437(const std::string& utf8);

}  // namespace osv::testing
