#pragma once
// The menu's printer settings screen: where letters go now and why, and the choices of where
// they are to go (a printer of the system, PDF files in a folder, a file), saved in the user's
// settings file only when confirmed; and a test page printed where letters go.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/system_printers.h"
#include "platform/user_settings.h"
#include "screen_toolkit/field_editor.h"
#include "screen_toolkit/form_tables.h"
#include "screen_toolkit/list_selector.h"

namespace osv {

class PrinterSettingsScreen {
public:
    // `settingsFile` is the user's settings file; none when the system names no place for it.
    PrinterSettingsScreen(Platform& platform, const SystemPrinterList& systemPrinters,
                          std::optional<std::filesystem::path> settingsFile);

    // Runs until Esc in the list of choices.
    void run();

private:
    // Where letters go now: the setting and where it comes from.
    struct Current {
        enum class Source { variable, file, faultyFile, nothing } source = Source::nothing;
        std::string setting;
        bool openPdf = false;
    };
    enum class Choice { printer, pdfFolder, file, testPage, none };

    void readSettings();
    Current current() const;
    void drawScreen();
    void showInBox(const std::vector<std::string>& paragraphs);
    std::vector<std::string> currentParagraphs() const;
    void fillChoices();

    void choosePrinter(const SystemPrinter& printer);
    void choosePdfFolder();
    void chooseFile();
    void printTestPage();

    // Asks for a path in the box (UTF-8 in and out); none on Esc.
    std::optional<std::string> askPath(const char* question, const char* labelScreen, const std::string& initial);
    // S or N after the prompt on the rule of row 21; none on Esc.
    std::optional<bool> askYesNo(const char* promptScreen);
    // Shows where letters would go and saves the setting when the user confirms.
    void confirmAndSave(const std::string& destination, std::optional<bool> openPdf);

    // A printer setting in the user's words: "alla stampante X, come pagine".
    std::string describe(const std::string& setting, bool openPdf) const;

    Platform& platform_;
    const SystemPrinterList& systemPrinters_;
    std::optional<std::filesystem::path> settingsFile_;
    PrinterListing listing_;
    std::optional<SettingsText> settings_;  // none when the file cannot be read
    std::string readProblem_;               // why it cannot (UTF-8)
    std::string notice_;                    // what came of the last choice, until the next one (UTF-8)

    FormTables tables_;
    FieldEditorSettings editorSettings_;
    FieldEditor editor_;
    ListSelector selector_;
    std::vector<Choice> choices_;  // what each list item does, from item 1 (element 0 unused)
};

}  // namespace osv
