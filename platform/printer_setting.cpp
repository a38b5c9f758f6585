#include "platform/printer_setting.h"

#include <string_view>

namespace osv {

namespace {

constexpr std::string_view commandPrefix = "|";
constexpr std::string_view pdfFolderPrefix = "pdf:";
constexpr std::string_view pdfCommandPrefix = "pdf|";
constexpr std::string_view queuePrefix = "printer:";
constexpr std::string_view pagesPrefix = "pagine:";

}  // namespace

PrintTarget readPrinterSetting(const std::string& setting, const char* defaultFileName, bool systemHasQueues) {
    using Form = PrintTarget::Form;
    PrintTarget target;
    const auto rest = [&](std::string_view prefix) { return setting.substr(prefix.size()); };
    if (setting.starts_with(commandPrefix)) {
        target.form = Form::command;
        target.text = rest(commandPrefix);
    } else if (systemHasQueues && setting.starts_with(queuePrefix)) {
        target.form = Form::queue;
        target.text = rest(queuePrefix);
    } else if (systemHasQueues && setting.starts_with(pagesPrefix)) {
        target.form = Form::pages;
        target.text = rest(pagesPrefix);
    } else if (setting.starts_with(pdfFolderPrefix)) {
        target.form = Form::pdfFolder;
        target.text = rest(pdfFolderPrefix);
        target.path = target.text;
    } else if (setting.starts_with(pdfCommandPrefix)) {
        target.form = Form::pdfCommand;
        target.text = rest(pdfCommandPrefix);
    } else {
        target.text = setting.empty() ? std::string(defaultFileName) : setting;
        target.path = target.text;
        target.form = target.path.is_relative() ? Form::file : Form::device;
    }
    return target;
}

std::string timestampedFileName(const std::string& prefix, const std::tm& localTime, int attempt,
                                const std::string& extension) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &localTime);
    std::string name = prefix + '-' + stamp;
    if (attempt > 1) name += '-' + std::to_string(attempt);
    return name + extension;
}

std::string printoutFilePrefix(const std::string& prefix, const std::string& hint) {
    constexpr std::size_t longestHint = 40;
    std::string kept;
    for (const char c : hint) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (plain) {
            kept += c;
        } else if (!kept.empty() && kept.back() != '-') {
            kept += '-';
        }
        if (kept.size() >= longestHint) break;
    }
    while (!kept.empty() && kept.back() == '-') kept.pop_back();
    return kept.empty() ? prefix : prefix + '-' + kept;
}

std::optional<std::string> createTimestampedFile(const std::string& prefix, const std::tm& localTime,
                                                 const std::string& extension,
                                                 const std::function<NewFileTry(const std::string& name)>& tryName) {
    for (int attempt = 1; attempt <= newFileAttempts; ++attempt) {
        std::string name = timestampedFileName(prefix, localTime, attempt, extension);
        switch (tryName(name)) {
            case NewFileTry::created: return name;
            case NewFileTry::taken: continue;
            case NewFileTry::failed: return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace osv
