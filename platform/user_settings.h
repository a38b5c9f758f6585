#pragma once
// The user's settings, chosen once: a small text file in the user's own configuration folder
// (UTF-8, "[sezione]" and "nome = valore" lines, "#" or ";" starting a comment line) that says
// where print-outs go, how long a printer may keep one waiting, whether a new PDF is opened in
// the desktop's viewer, and which data folder the launchers start in. Every program and tool
// reads it through this one reader; the environment variables still win over it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osv {

class OutputPolicy;

namespace userSetting {
// The sections and names the file knows, as a user writes them.
constexpr const char* printingSection = "stampa";
constexpr const char* destination = "destinazione";  // in the forms OSV_PRINTER takes
constexpr const char* wait = "attesa";               // whole seconds, as OSV_PRINTER_TIMEOUT
constexpr const char* openPdf = "apri_pdf";          // "si" or "no"
constexpr const char* folderSection = "cartella";
constexpr const char* dataFolder = "dati";  // the data folder the launchers start in
// The longest wait a setting may ask for, in seconds.
constexpr long longestWait = 86400;
}  // namespace userSetting

// What the file says; an empty optional is a setting the user has not chosen.
struct UserSettings {
    std::optional<std::string> printerDestination;
    std::optional<std::chrono::seconds> printerWait;
    std::optional<bool> openPdf;
    std::optional<std::filesystem::path> dataFolder;
};

// The first line of the file that could not be understood (lines count from 1) and why, in
// the user's words (UTF-8).
struct SettingsFault {
    int line = 0;
    std::string reason;
};

// The file's text kept line by line, so that a setting changed from a program keeps the
// user's own comments, order and other lines as they were.
class SettingsText {
public:
    static SettingsText parse(std::string_view text);

    const UserSettings& values() const { return values_; }
    const std::optional<SettingsFault>& fault() const { return fault_; }

    // Sets a value (replacing the line that holds it, or adding one at the end of its section,
    // the section added when missing), or removes it with an empty optional.
    void setPrinterDestination(const std::optional<std::string>& value);
    void setPrinterWait(const std::optional<std::chrono::seconds>& value);
    void setOpenPdf(const std::optional<bool>& value);
    void setDataFolder(const std::optional<std::filesystem::path>& value);

    // Turns line `line` (from 1) into a comment, "# " + `note` + the line as it was, so that
    // a line not understood stays in the file for the user to read and no longer stops it.
    void commentOut(int line, std::string_view note);

    // The whole text, with line ends.
    std::string text() const;

private:
    void set(std::string_view section, std::string_view name, const std::optional<std::string>& value);
    void reread();

    std::vector<std::string> lines_;
    UserSettings values_;
    std::optional<SettingsFault> fault_;
};

// What reading the settings gave: the values, or a problem that names the file and, for a
// line not understood, the line (UTF-8). A file that is not there is no problem: nothing set.
struct SettingsRead {
    std::filesystem::path file;  // empty: the system gives no configuration folder
    UserSettings values;
    std::optional<std::string> problem;
};

// Where this user's settings file is: "$XDG_CONFIG_HOME/osv/osv.ini" (by default
// "~/.config/osv/osv.ini") on POSIX systems, "%APPDATA%\OSV\osv.ini" on Windows. Nothing when
// the system names no such folder. Supplied by the platform side.
std::optional<std::filesystem::path> userSettingsFile();

SettingsRead readUserSettings(const std::filesystem::path& file);
// The settings at userSettingsFile().
SettingsRead readUserSettings();
// The file's text as it stands, to change a setting in it (empty when missing). A problem
// reading it (not a line not understood: that is kept and rewritten) raises an OsError.
SettingsText loadSettingsText(const std::filesystem::path& file);
// Writes the settings file whole through the output policy (beside, then renamed; never over
// a data file, through a link or over a file with another name), making its folder when
// missing. A failure raises an OsError that says why.
void saveSettingsText(const std::filesystem::path& file, const SettingsText& text, const OutputPolicy& policy);

}  // namespace osv
