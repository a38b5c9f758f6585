#include "platform/testing/test_platform.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <random>

#include "code_page/code_page_437.h"

namespace fs = std::filesystem;

namespace osv::testing {

ScriptedKeyboard& ScriptedKeyboard::type(const std::string& text) {
    // Each byte becomes a key of its own, so a UTF-8 letter of two bytes gives two keys.
    for (char c : text) script_.emplace_back(std::string(1, c));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(std::uint8_t scanCode) {
    script_.emplace_back(key::extended(scanCode));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::key(const std::string& oneKey) {
    script_.emplace_back(oneKey);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::then(std::function<void()> check) {
    script_.emplace_back(std::move(check));
    return *this;
}

std::size_t ScriptedKeyboard::keysLeft() const {
    std::size_t n = 0;
    // Checks queued with then() are steps too, but only keys count here.
    for (const auto& step : script_) n += std::holds_alternative<std::string>(step) ? 1 : 0;
    return n;
}

std::string ScriptedKeyboard::nextKey() {
    while (!script_.empty()) {
        auto step = std::move(script_.front());
        script_.pop_front();
        // The step is removed before its check runs, so a check that throws is not run again on
        // the next call.
        if (auto* check = std::get_if<std::function<void()>>(&step)) {
            (*check)();
            continue;
        }
        ++keysRead_;
        return std::get<std::string>(step);
    }
    // Reached also when only checks were left: they all run before this is thrown.
    throw ScriptExhausted();
}

int RecordingSpeaker::bellCount() const {
    int n = 0;
    for (const auto& s : sounds) n += s.isBell() ? 1 : 0;
    return n;
}

int RecordingSpeaker::toneCount(int hertz) const {
    int n = 0;
    for (const auto& s : sounds) n += (!s.isBell() && s.hertz == hertz) ? 1 : 0;
    return n;
}

void MemoryPrinter::print(std::string_view job) {
    // Throws before appending, so a failed print-out leaves bytes and jobs as they were.
    if (failing) throw OsError(errorNumber::deviceIoError, failureDetail);
    bytes.append(job);
    ++jobs;
}

void MemoryPrinter::print(std::string_view job, const PrintoutInfo& given) {
    print(job);
    // Set only after print succeeds, so a failed print-out keeps the previous info.
    info = given;
}

void RecordingLauncher::startProgram(const std::string& name, const Directory& currentDirectory) {
    // Throws before recording, so started and startedIn keep their previous values.
    if (programMissing) throw OsError(errorNumber::fileNotFound);
    started.push_back(name);
    startedIn = currentDirectory.path();
}

TestPlatform::TestPlatform()
    : directory(home_.path()),
      printerFactory(home_.path(), OutputPolicy(), nullptr),
      platform_{screen, keyboard, speaker, clock, directory, printer, launcher, printerFactory} {}

void TestPlatform::writeFile(const fs::path& relative, const std::string& bytes) const {
    // Creates any missing folders first, so a fixture can name a nested path.
    fs::create_directories((home() / relative).parent_path());
    std::ofstream out(home() / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestPlatform::readFile(const fs::path& relative) const {
    std::ifstream in(home() / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TestPlatform::exists(const fs::path& relative) const { return fs::exists(home() / relative); }

std::string dumpScreen(const Screen& screen, int firstRow, int lastRow) {
    std::string out;
    for (int row = firstRow; row <= lastRow; ++row) {
        char number[8];
        // The row number is right-aligned in two places, so row 3 reads " 3|".
        std::snprintf(number, sizeof number, "%2d|", row);
        out += number;
        out += cp437::toUtf8(screen.text(row));
        out += "|\n";
    }
    return out;
}

std::string colourAt(const Screen& screen, int row, int column) {
    const auto a = screen.attrAt(row, column);
    // For example, foreground 2 without blink on background 0 reads "2/0".
    return std::to_string(attribute::foreground(a) + (attribute::blinking(a) ? 16 : 0)) + "/" +
           std::to_string(attribute::background(a));
}

bool runHasColour(const Screen& screen, int row, int firstColumn, int width, int foreground, int background) {
    // The whole attribute is compared. A width of 0 checks no cell and gives true.
    const auto wanted = attribute::make(foreground, background);
    for (int c = firstColumn; c < firstColumn + width; ++c)
        if (screen.attrAt(row, c) != wanted) return false;
    return true;
}

std::string cp437(const std::string& utf8) { return cp437::fromUtf8(utf8); }

}  // namespace osv::testing
