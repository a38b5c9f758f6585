/*
 * Starts the suite from a desktop window. readCommandLine turns the arguments into a Request;
 * start reads the user settings and resolves the remembered data folder. If there is no folder,
 * the folder is gone, or a new choice is asked for, start runs a Dialogue to choose one, remembers
 * it, and then hands it to the selector through Services. recordFolder writes a given folder into
 * the settings without any dialogue. Every prompt and every read goes through the Services' output
 * stream and readLine.
 */
#include "desktop_launcher/desktop_launcher.h"

#include <exception>
#include <system_error>

#include "desktop_launcher/launcher_texts.h"
#include "platform/ascii.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/system_error_text.h"
#include "platform/user_settings.h"
#include "suite_data/suite_command_line.h"
#include "suite_data/suite_names.h"

namespace osv::launcher {

namespace fs = std::filesystem;

namespace {

// Copies the path's UTF-8 bytes into a plain string, so folders can be printed in messages.
std::string shown(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Only spaces, tabs and CR are stripped, at both ends; an all-blank text becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// An error in the user's words: the cause an OsError carries, else its message.
std::string reasonOf(const std::exception& error) {
    // An OsError whose detail is empty falls back to what().
    if (const auto* os = dynamic_cast<const OsError*>(&error); os && !os->detail().empty()) return os->detail();
    return error.what();
}

// "/dati/" and "/casa/../dati" name the same folder as "/dati": the settings keep the plain form.
fs::path plainFolder(const fs::path& folder) {
    fs::path path = folder.lexically_normal();
    // lexically_normal leaves "/dati/" with an empty filename, so parent_path drops the slash. The
    // root "/" has no relative path, so it is kept as it is.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

bool isWorkArchiveName(std::string_view name) {
    // The match ignores case. The name must be exactly yearLength digits followed by the suffix,
    // with nothing else.
    const std::string lower = ascii::lowerCase(name);
    if (lower.size() != workArchive::yearLength + workArchive::suffix.size()) return false;
    if (!lower.ends_with(workArchive::suffix)) return false;
    for (std::size_t i = 0; i < workArchive::yearLength; ++i)
        if (lower[i] < '0' || lower[i] > '9') return false;
    return true;
}

// The dialogue in the window, before the suite's screens take it over.
class Dialogue {
public:
    // Keeps a reference to the Services, so a Dialogue must not outlive them.
    explicit Dialogue(const Services& services) : services_(services), out_(*services.out) {}

    bool ended() const { return ended_; }

    // The folder chosen, or nothing when the user leaves.
    std::optional<fs::path> chooseFolder() {
        // The demo choice is offered only when a home folder is known.
        const auto demo = services_.homeFolder ? std::optional<fs::path>(*services_.homeFolder / demoFolderName)
                                               : std::nullopt;
        while (true) {
            out_ << '\n' << launcherText::chooseExisting;
            if (demo) out_ << launcherText::chooseDemo(shown(*demo));
            out_ << launcherText::leave;
            const auto answer = ask(launcherText::choicePrompt);
            if (!answer) return std::nullopt;
            const std::string_view choice = trimmed(*answer);
            if (choice == "1") {
                if (auto folder = typedFolder()) return folder;
            } else if (choice == "2" && demo) {
                if (auto folder = demoFolder(*demo)) return folder;
            } else if (choice == "0") {
                return std::nullopt;
            } else {
                out_ << launcherText::notAChoice;
            }
            // A sub-step that returns nothing shows the menu again, unless input ended during it.
            if (ended_) return std::nullopt;
        }
    }

    // Writes the folder into the settings file; a failure is said, and the suite starts anyway.
    void remember(const fs::path& folder) {
        if (!services_.settingsFile) {
            out_ << launcherText::notRemembered(launcherText::noSettingsFolder);
            return;
        }
        // Any failure while loading or saving is only reported; start still goes on to run the
        // selector.
        try {
            SettingsText text = loadSettingsText(*services_.settingsFile);
            text.setDataFolder(folder);
            saveSettingsText(*services_.settingsFile, text, *services_.policy);
            out_ << launcherText::remembered(shown(folder), shown(*services_.settingsFile));
        } catch (const std::exception& error) {
            out_ << launcherText::notRemembered(reasonOf(error));
        }
    }

    void waitForEnter() {
        out_ << launcherText::pressEnter;
        out_.flush();
        services_.readLine();
        out_ << '\n';
    }

private:
    // Flushes first, so the prompt is visible before the read. At end of input it sets ended_ and
    // writes a newline, so later output starts on a fresh line.
    std::optional<std::string> ask(std::string_view prompt) {
        out_ << prompt;
        out_.flush();
        auto line = services_.readLine();
        if (!line) {
            ended_ = true;
            out_ << '\n';
        }
        return line;
    }

    // S or N; nothing at the end of the input.
    std::optional<bool> yes(std::string_view prompt) {
        // Asks again with yesOrNo until the answer is recognised, and gives nothing if input ends
        // first.
        auto answer = ask(prompt);
        while (answer) {
            const std::string word = ascii::lowerCase(trimmed(*answer));
            if (word == "s" || word == "si" || word == "s\xC3\xAC") return true;
            if (word == "n" || word == "no") return false;
            answer = ask(launcherText::yesOrNo);
        }
        return std::nullopt;
    }

    // A folder typed by the user; nothing to go back to the choice (or at the end of the input).
    std::optional<fs::path> typedFolder() {
        while (true) {
            const auto line = ask(launcherText::folderPrompt);
            // An empty or blank line goes back to the main choice.
            if (!line || trimmed(*line).empty()) return std::nullopt;
            const fs::path folder = typedPath(*line, services_.homeFolder);
            std::error_code error;
            const auto status = fs::status(folder, error);
            // With an error_code, status does not throw. A missing path leads to an offer to
            // create it.
            if (status.type() == fs::file_type::not_found) {
                const auto create = yes(launcherText::notThere(shown(folder)));
                if (!create) return std::nullopt;
                if (!*create) continue;
                fs::create_directories(folder, error);
                if (error) {
                    out_ << launcherText::notMade(shown(folder), systemErrorText(error));
                    continue;
                }
                return folder;
            }
            // Any other non-directory result, including one that could not be read, is reported as
            // not a folder and asked for again.
            if (!fs::is_directory(status)) {
                out_ << launcherText::notAFolder(shown(folder));
                continue;
            }
            // An existing folder without suite data is used only after a yes.
            if (!holdsSuiteData(folder)) {
                const auto useIt = yes(launcherText::withoutSuiteData(shown(folder)));
                if (!useIt) return std::nullopt;
                if (!*useIt) continue;
            }
            return folder;
        }
    }

    // The demo folder: used as it is when it already holds the demo (a second first start),
    // else written by the demo writer.
    std::optional<fs::path> demoFolder(const fs::path& folder) {
        std::error_code error;
        // A folder that already holds suite data is reused and not written again.
        if (fs::is_directory(folder, error) && holdsSuiteData(folder)) {
            out_ << launcherText::demoKept(shown(folder));
            return folder;
        }
        try {
            services_.writeDemo(folder);
        } catch (const std::exception& failure) {
            out_ << launcherText::demoFailed(reasonOf(failure));
            return std::nullopt;
        }
        out_ << launcherText::demoWritten(shown(folder));
        return folder;
    }

    const Services& services_;
    std::ostream& out_;
    bool ended_ = false;
};

}  // namespace

// Only the exact forms are recognised. The bare command, --cartella and --imposta-cartella with
// one folder become requests to act on. --help and --version are answered here, and anything else
// is a usage error.
Request readCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& error) {
    Request request;
    const auto is = [&](int i, std::string_view word) { return std::string_view(argv[i]) == word; };
    if (argc == 1) return request;
    if (argc == 2 && is(1, "--cartella")) {
        request.kind = Request::Kind::chooseFolder;
        return request;
    }
    if (argc == 3 && is(1, "--imposta-cartella")) {
        request.kind = Request::Kind::recordFolder;
        const std::string_view text = argv[2];
        // The argument's bytes are taken as UTF-8 for the path.
        request.folder = fs::path(std::u8string(text.begin(), text.end()));
        return request;
    }
    request.kind = Request::Kind::answered;
    if (argc == 2 && is(1, "--help")) {
        out << launcherText::usage;
    } else if (argc == 2 && is(1, "--version")) {
        out << "avviaosv (" << launcherText::product << ") " << suiteVersion << '\n';
    } else {
        error << launcherText::unexpectedArgument(argv[1]);
        request.status = usageErrorStatus;
    }
    return request;
}

// True when any entry is a subfolder with a work-archive name, or a file whose lowercase name is
// among suiteDataFileNames.
bool holdsSuiteData(const fs::path& folder) {
    try {
        for (const auto& entry : Directory(folder).list()) {
            const std::string lower = ascii::lowerCase(entry.name);
            if (entry.isDirectory && isWorkArchiveName(lower)) return true;
            for (const auto name : suiteDataFileNames)
                if (!entry.isDirectory && lower == name) return true;
        }
    } catch (const std::exception&) {
        // A folder that cannot be listed shows no data.
    }
    return false;
}

// Example: with home /home/u, the text "~/dati/" in quotes loses its quotes, then "~/", and
// becomes /home/u/dati/, which plainFolder turns into /home/u/dati. A bare "~" becomes /home/u.
// Without a home, a relative text stays relative.
fs::path typedPath(std::string_view text, const std::optional<fs::path>& home) {
    text = trimmed(text);
    // Copied as a path with quotes around it (Windows' "Copy as path").
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = trimmed(text.substr(1, text.size() - 2));
    fs::path path;
    if (home && (text == "~" || text.starts_with("~/"))) {
        text.remove_prefix(std::min<std::size_t>(2, text.size()));
        path = *home / fs::path(std::u8string(text.begin(), text.end()));
    } else {
        path = fs::path(std::u8string(text.begin(), text.end()));
        if (path.is_relative() && home) path = *home / path;
    }
    return plainFolder(path);
}

int start(bool chooseAgain, const Services& services) {
    std::ostream& out = *services.out;
    Dialogue dialogue(services);
    const SettingsRead settings = readUserSettings(services.settingsFile.value_or(fs::path()));
    if (settings.problem) {
        out << launcherText::settingsProblem(*settings.problem);
        dialogue.waitForEnter();
        return notStartedStatus;
    }
    std::optional<fs::path> folder = settings.values.dataFolder;
    // The stored folder goes through typedPath, so a relative or "~" entry resolves against home
    // just as if it were typed.
    if (folder) folder = typedPath(shown(*folder), services.homeFolder);
    out << launcherText::product << "\n\n";
    std::error_code error;
    if (!folder) {
        out << launcherText::noFolderYet;
    } else if (!fs::is_directory(*folder, error)) {
        // A remembered folder that is no longer a directory forces a new choice.
        out << launcherText::folderGone(shown(*folder));
        chooseAgain = true;
    } else if (chooseAgain) {
        out << launcherText::folderNow(shown(*folder));
    }
    if (!folder || chooseAgain) {
        folder = dialogue.chooseFolder();
        // Leaving the choice returns notStartedStatus without running the selector.
        if (!folder) return notStartedStatus;
        dialogue.remember(*folder);
    }
    int status = 0;
    try {
        // An exception from runSelector is shown to the user, who must press Enter, and the start
        // returns notStartedStatus.
        status = services.runSelector(*folder);
    } catch (const std::exception& failure) {
        out << launcherText::notStarted(reasonOf(failure));
        dialogue.waitForEnter();
        return notStartedStatus;
    }
    // 128 and over: ended by a signal, the window most likely closed.
    if (status != 0 && status < 128) {
        out << launcherText::endedWithError(status);
        dialogue.waitForEnter();
    }
    return status;
}

// A relative folder resolves against the current directory with fs::absolute, not against home as
// in typedPath. Failures go to the error stream and return notStartedStatus.
int recordFolder(const fs::path& folder, const Services& services, std::ostream& error) {
    std::error_code failure;
    const fs::path absolute = plainFolder(fs::absolute(folder, failure));
    // A failure to make the path absolute and a path that is not a directory give the same
    // message, naming the folder as it was given.
    if (failure || !fs::is_directory(absolute, failure)) {
        error << launcherText::notAFolderToRecord(shown(folder));
        return notStartedStatus;
    }
    if (!services.settingsFile) {
        error << launcherText::notRecorded(launcherText::noSettingsFolder);
        return notStartedStatus;
    }
    try {
        SettingsText text = loadSettingsText(*services.settingsFile);
        text.setDataFolder(absolute);
        saveSettingsText(*services.settingsFile, text, *services.policy);
    } catch (const std::exception& problem) {
        error << launcherText::notRecorded(reasonOf(problem));
        return notStartedStatus;
    }
    *services.out << launcherText::remembered(shown(absolute), shown(*services.settingsFile));
    return 0;
}

}  // namespace osv::launcher
