/*
 * Lets the user choose where letters go and saves that choice in the settings file. run loads the
 * printer listing and the settings, then loops until the list is left: fillChoices builds the list
 * items together with a parallel choices_ vector, drawScreen shows the state box built by
 * current() and describe(), and the selector's index picks from both. The editor and selector
 * share tables_: one path field for askPath, and the list items. notice_ carries one message into
 * the next drawing, and each save is followed by readSettings.
 */
#include "suite_menu/printer_settings_screen.h"

#include <cstdlib>

#include "code_page/code_page_437.h"
#include "platform/os_error.h"
#include "platform/printer.h"
#include "platform/printer_setting.h"
#include "platform/printer_texts.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "suite_data/suite_output_policy.h"
#include "suite_menu/menu_frame.h"
#include "suite_menu/printer_settings_texts.h"

namespace osv {

namespace text = printerSettingsText;
using printerText::format;

namespace {

// The box that says where letters go (white on green) and the list of choices below it (white
// on magenta), both on the shaded panel.
constexpr Box stateBox{4, 3, 74, 5, 11};
// The choice list sits below the state box and has the same left edge and width.
constexpr Box choiceBox{12, 3, 74, 6, 8};
// showInBox prints a blank before each line and pads it to innerWidth, so two columns of the box's
// inner width are not available for text.
constexpr int boxTextWidth = stateBox.innerWidth - 2;
constexpr int promptRow = 21;
constexpr int promptColumn = 33;
constexpr int statusRow = 22;
// The path field: on the box's third row, after its label.
constexpr int pathRow = stateBox.top + 3;
constexpr int pathLabelColumn = stateBox.left + 11;
// The field is 12 columns narrower than the box's inner width, room for the label and margins
// before it; askPath cuts the initial path to this length.
constexpr int pathLength = stateBox.innerWidth - 12;
// A printer's name in the list, padded to this width before what it takes.
constexpr std::size_t printerNameWidth = 26;

// resize cuts as well as pads, so the result is always exactly width bytes, even for longer text.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A paragraph (code page 437) cut into lines of at most `width`, at blanks where it can.
std::vector<std::string> wrapped(const std::string& paragraph, std::size_t width) {
    std::vector<std::string> lines;
    std::string rest = paragraph;
    // Each pass cuts at the last blank at or before width. For width 10, "alfa beta gamma" cuts at
    // the blank at 9, giving "alfa beta", and the leading blank of the rest is dropped, leaving
    // "gamma". With no such blank, or only one at 0, it cuts hard at width. An empty paragraph
    // still gives one empty line.
    while (rest.size() > width) {
        auto cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = width;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    lines.push_back(rest);
    return lines;
}

std::string withoutTrailingBlanks(std::string value) {
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

// The path's UTF-8 bytes are copied into a std::string, the type format and the screen texts take.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FieldEditorSettings pathEditorSettings() {
    FieldEditorSettings settings;  // every character, no list key, the value in blanks at rest
    settings.atRest = FieldEditorSettings::AtRest::blanksAfterValue;
    // Typed letters keep their case, so the path the user enters is saved unchanged.
    settings.upperCaseTyped = false;  // a path is case-sensitive on most systems
    return settings;
}

// The test page: a few lines in the printer's own bytes, the date and where it was sent.
std::string testPage(const Date& today, const std::string& destination) {
    // Each line goes from UTF-8 to code page 437 and ends in CR LF, as the printer expects.
    const auto line = [](const std::string& utf8Text) { return cp437::fromUtf8(utf8Text) + "\r\n"; };
    // ESC @ resets the printer before the page; ESC E and ESC F turn bold on and off around the
    // title.
    std::string page = "\x1b@";
    page += "\x1b" "E" + line(text::testPageTitle) + "\x1b" "F";
    page += "\r\n";
    page += line(text::testPageBody1);
    page += line(text::testPageBody2);
    page += "\r\n";
    page += line(format(text::testPageDate, today.day, today.month, today.year));
    page += line(format(text::testPageDestination, destination.c_str()));
    // The form feed ejects the page.
    page += "\x0c";
    return page;
}

}  // namespace

// editor_ is given editorSettings_, set up from pathEditorSettings() just above it. Both editor_
// and selector_ work on tables_, which the body then fills with the single path field.
PrinterSettingsScreen::PrinterSettingsScreen(Platform& platform, const SystemPrinterList& systemPrinters,
                                             std::optional<std::filesystem::path> settingsFile)
    : platform_(platform),
      systemPrinters_(systemPrinters),
      settingsFile_(std::move(settingsFile)),
      editorSettings_(pathEditorSettings()),
      editor_(platform.screen, platform.keyboard, platform.speaker, editorSettings_, tables_),
      selector_(platform.screen, platform.keyboard, tables_.listItem) {
    // One field, at pathRow after its label and pathLength long, whose completion rule is
    // notBlank. Its value at index 0 is the one askPath reads and writes.
    tables_.fieldDef.assign(1, FieldDefinition(pathRow, pathLabelColumn, pathLength, 0,
                                               static_cast<std::int16_t>(CompletionRule::notBlank)));
    tables_.fieldValue.assign(1, std::string());
}

void PrinterSettingsScreen::run() {
    // The printers are listed once per visit to the screen, and the settings are read before the
    // first drawing.
    listing_ = systemPrinters_.list();
    readSettings();
    for (;;) {
        fillChoices();
        drawScreen();
        // Item 0 of the list is the empty placeholder that fillChoices puts first, so only the
        // size() - 1 real rows are offered. An empty result leaves the screen.
        const auto chosen = selector_.selectFromList(choiceBox, static_cast<std::int16_t>(choices_.size() - 1));
        if (!chosen) return;
        // The notice is shown only on the drawing that follows the action that set it.
        notice_.clear();
        const auto index = static_cast<std::size_t>(chosen->chosenIndex);
        switch (choices_.at(index)) {
            // Printers fill items 1 to n in listing order, so index - 1 is the printer's place in
            // the listing.
            case Choice::printer: choosePrinter(listing_.printers.at(index - 1)); break;
            case Choice::pdfFolder: choosePdfFolder(); break;
            case Choice::file: chooseFile(); break;
            case Choice::testPage: printTestPage(); break;
            // The note rows, about a failed listing or no printers, can be selected but only give
            // a beep.
            case Choice::none: refusalBeep(platform_.speaker); break;
        }
    }
}

// Without a settings file path nothing is read. A file that cannot be read leaves settings_ empty
// and keeps the error's detail in readProblem_.
void PrinterSettingsScreen::readSettings() {
    settings_.reset();
    readProblem_.clear();
    if (!settingsFile_) return;
    try {
        settings_ = loadSettingsText(*settingsFile_);
    } catch (const OsError& error) {
        readProblem_ = error.detail();
    }
}

// Works out the current destination in order of priority. The environment variable named
// printerSettingName wins over everything. Next, an unreadable file or a file with a fault gives
// faultyFile. Next comes the file's destination. Otherwise the source stays at its default and the
// setting stays empty. openPdf comes from the file only when the file has no fault.
PrinterSettingsScreen::Current PrinterSettingsScreen::current() const {
    Current now;
    if (settings_ && !settings_->fault()) now.openPdf = settings_->values().openPdf.value_or(false);
    if (const char* variable = std::getenv(printerSettingName)) {
        now.source = Current::Source::variable;
        now.setting = variable;
        now.openPdf = false;  // the viewer goes with the file's own choice
    } else if (!readProblem_.empty() || (settings_ && settings_->fault())) {
        now.source = Current::Source::faultyFile;
    } else if (settings_ && settings_->values().printerDestination) {
        now.source = Current::Source::file;
        now.setting = *settings_->values().printerDestination;
    }
    return now;
}

// A setting that equals what printerSettingFor makes for a listed printer, in either bytes or
// pages form, is described by that printer's name. Any other setting is parsed and described by
// its form.
std::string PrinterSettingsScreen::describe(const std::string& setting, bool openPdf) const {
    for (SystemPrinter printer : listing_.printers) {
        for (const bool bytes : {true, false}) {
            printer.takesPrinterBytes = bytes;
            if (printerSettingFor(printer, systemHasPrinterQueues) == setting)
                return format(bytes ? text::toPrinterBytes : text::toPrinterPages, printer.name.c_str());
        }
    }
    const PrintTarget target = readPrinterSetting(setting, defaultPrintFileName, systemHasPrinterQueues);
    const std::string path = utf8(target.path);
    switch (target.form) {
        case PrintTarget::Form::file:
            // The empty setting is read as the default print file, and the text names that file.
            if (setting.empty()) return format(text::toDefaultFile, defaultPrintFileName);
            return format(text::toFileInData, path.c_str());
        case PrintTarget::Form::device: return format(text::toFile, path.c_str());
        case PrintTarget::Form::command: return format(text::toCommand, target.text.c_str());
        case PrintTarget::Form::pdfCommand: return format(text::toPdfCommand, target.text.c_str());
        case PrintTarget::Form::pdfFolder: {
            // An empty folder text means the data folder itself; a relative path lies inside the
            // data folder; an absolute one is shown as given.
            std::string where = target.text.empty()        ? std::string(text::toPdfDataFolder)
                                : target.path.is_relative() ? format(text::toPdfFolderInData, path.c_str())
                                                            : format(text::toPdfFolder, path.c_str());
            return openPdf ? where + text::openedInViewer : where;
        }
        case PrintTarget::Form::queue:
        case PrintTarget::Form::pages: {
            // A queue or pages setting with no printer name is described as the default Windows
            // printer.
            const std::string name = target.text.empty() ? text::defaultWindowsPrinter : target.text;
            return format(target.form == PrintTarget::Form::queue ? text::toPrinterBytes : text::toPrinterPages,
                          name.c_str());
        }
    }
    // Reached only for a form value the switch does not list; the raw setting is then shown as it
    // is.
    return setting;
}

// The notice comes first. A faulty or unreadable file shows only its problem, since nothing is
// printed then. Otherwise the box shows the destination and then where it came from.
std::vector<std::string> PrinterSettingsScreen::currentParagraphs() const {
    std::vector<std::string> paragraphs;
    if (!notice_.empty()) paragraphs.push_back(notice_);
    const Current now = current();
    const std::string file = settingsFile_ ? utf8(*settingsFile_) : std::string();
    if (now.source == Current::Source::faultyFile) {
        if (!readProblem_.empty()) {
            paragraphs.push_back(format(text::unreadable, readProblem_.c_str()));
        } else {
            // readProblem_ is empty here, so faultyFile means settings_ holds a value that has a
            // fault.
            const SettingsFault& fault = *settings_->fault();
            paragraphs.push_back(format(text::faultyLine, file.c_str(), fault.line, fault.reason.c_str()));
            paragraphs.push_back(text::faultyLineReplaced);
        }
        return paragraphs;
    }
    paragraphs.push_back(text::goNow + describe(now.setting, now.openPdf) + text::sentenceEnd);
    switch (now.source) {
        case Current::Source::variable: paragraphs.push_back(text::fromVariable); break;
        case Current::Source::file: paragraphs.push_back(format(text::fromFile, file.c_str())); break;
        // The source stays at its default when neither the variable nor the file names a
        // destination. The message then depends on whether there is a settings folder at all.
        default: paragraphs.push_back(settingsFile_ ? text::fromNothing : text::noSettingsFolder); break;
    }
    // This is reached with a read problem only when the variable decides, so the box still reports
    // that the file could not be read.
    if (!readProblem_.empty()) paragraphs.push_back(format(text::unreadable, readProblem_.c_str()));
    return paragraphs;
}

// Rebuilds both lists from scratch so that items and choices_ keep the same indexes. Each row is a
// blank followed by the code page 437 text, padded or cut to the box's inner width.
void PrinterSettingsScreen::fillChoices() {
    auto& items = tables_.listItem;
    items.assign(1, std::string());
    choices_.assign(1, Choice::none);
    const auto add = [&](const std::string& utf8Text, Choice choice) {
        items.push_back(padded(" " + cp437::fromUtf8(utf8Text), static_cast<std::size_t>(choiceBox.innerWidth)));
        choices_.push_back(choice);
    };
    for (const auto& printer : listing_.printers) {
        std::string name = printer.name;
        // Shorter names are padded so their bytes or pages marks line up; longer names are left
        // whole.
        if (name.size() < printerNameWidth) name.resize(printerNameWidth, ' ');
        add(name + " " + (printer.takesPrinterBytes ? text::printerBytes : text::printerPages) +
                (printer.isDefault ? text::printerDefault : ""),
            Choice::printer);
    }
    // A listing problem, or an empty listing, is shown as its own row, with Choice::none.
    if (listing_.problem)
        add(text::listingFailed + *listing_.problem + text::listingFailedEnd, Choice::none);
    else if (listing_.printers.empty())
        add(text::noSystemPrinters, Choice::none);
    add(text::choicePdfFolder, Choice::pdfFolder);
    add(text::choiceFile, Choice::file);
    add(text::choiceTestPage, Choice::testPage);
}

void PrinterSettingsScreen::drawScreen() {
    Screen& screen = platform_.screen;
    drawMenuFrame(screen, text::titleScreen, text::ruleLabelScreen);
    drawFramedBox(screen, stateBox);
    showInBox(currentParagraphs());
}

// The paragraphs (UTF-8) in the state box, each from a row of its own, as many rows as fit.
void PrinterSettingsScreen::showInBox(const std::vector<std::string>& paragraphs) {
    Screen& screen = platform_.screen;
    std::vector<std::string> lines;
    for (const auto& paragraph : paragraphs)
        for (auto& line : wrapped(cp437::fromUtf8(paragraph), boxTextWidth)) lines.push_back(std::move(line));
    screen.setColour(colour::white, stateBox.background());
    for (int row = 0; row < stateBox.innerHeight; ++row) {
        screen.locate(stateBox.top + 1 + row, stateBox.left + 1, false);
        const std::string line = row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : "";
        screen.print(padded(" " + line, static_cast<std::size_t>(stateBox.innerWidth)));
    }
}

void PrinterSettingsScreen::choosePrinter(const SystemPrinter& printer) {
    confirmAndSave(printerSettingFor(printer, systemHasPrinterQueues), std::nullopt);
}

// The field starts from the current PDF folder when there is one, otherwise from defaultPdfFolder.
// Escape at either question leaves without saving. The folder is saved behind the "pdf:" prefix
// together with the chosen open-PDF answer.
void PrinterSettingsScreen::choosePdfFolder() {
    const Current now = current();
    const PrintTarget target = readPrinterSetting(now.setting, defaultPrintFileName, systemHasPrinterQueues);
    const std::string initial = target.form == PrintTarget::Form::pdfFolder && !target.text.empty()
                                    ? target.text
                                    : std::string(text::defaultPdfFolder);
    const auto folder = askPath(text::askFolder, text::folderLabelScreen, initial);
    if (!folder) return;
    showInBox({text::askOpenPdf});
    const auto open = askYesNo(text::openPdfPromptScreen);
    if (!open) return;
    confirmAndSave(std::string("pdf:") + *folder, *open);
}

// The field starts from the current setting when that setting names a file or a device, otherwise
// from the default print file name.
void PrinterSettingsScreen::chooseFile() {
    const Current now = current();
    const PrintTarget target = readPrinterSetting(now.setting, defaultPrintFileName, systemHasPrinterQueues);
    const bool toFile = target.form == PrintTarget::Form::file || target.form == PrintTarget::Form::device;
    const std::string initial = toFile && !now.setting.empty() ? now.setting : std::string(defaultPrintFileName);
    const auto file = askPath(text::askFile, text::fileLabelScreen, initial);
    if (!file) return;
    // What is typed here is a file: a text that the setting would read as a command or
    // another form is refused, and so is one of the suite's data files.
    const PrintTarget typed = readPrinterSetting(*file, defaultPrintFileName, systemHasPrinterQueues);
    if (typed.form != PrintTarget::Form::file && typed.form != PrintTarget::Form::device) {
        notice_ = format(text::notAFileName, file->c_str());
        refusalBeep(platform_.speaker);
        return;
    }
    // A typed name that is one of the suite's data files is refused in the same way, with the
    // policy's own refusal text.
    if (suiteOutputPolicy().protects(typed.path)) {
        notice_ = dataFilePrinterRefusal(utf8(typed.path.filename()), suiteOutputPolicy());
        refusalBeep(platform_.speaker);
        return;
    }
    confirmAndSave(*file, std::nullopt);
}

// The field starts as the initial text, converted to code page 437 and cut to pathLength. Each
// empty entry, once trailing blanks are removed, gives a beep and opens the field again. Escape
// gives nothing; any other entry is returned in UTF-8.
std::optional<std::string> PrinterSettingsScreen::askPath(const char* question, const char* labelScreen,
                                                          const std::string& initial) {
    Screen& screen = platform_.screen;
    // The question on the box's first row, the field on its third, the hint on its last.
    showInBox({question, "", "", "", text::relativeMeansData});
    screen.setColour(colour::white, stateBox.background());
    screen.locate(pathRow, stateBox.left + 2);
    screen.print(labelScreen);
    screen.setColour(colour::white, colour::red);
    screen.locate(statusRow, 1);
    screen.print(padded(text::editStatusScreen, Screen::columns));

    tables_.fieldValue.at(0) = cp437::fromUtf8(initial).substr(0, pathLength);
    for (;;) {
        FieldExit exitCode = FieldExit::none;
        std::int16_t fieldNo = 0;
        CursorMode cursorMode = CursorMode::overtype;
        bool replaceOnType = true;  // the first character typed starts a new path, as in the other fields
        editor_.editField(exitCode, 0, fieldNo, cursorMode, replaceOnType);
        if (exitCode == FieldExit::escape) return std::nullopt;
        const std::string value = withoutTrailingBlanks(tables_.fieldValue.at(0));
        if (!value.empty()) return cp437::toUtf8(value);
        refusalBeep(platform_.speaker);
    }
}

// Only a single-byte S or N, in either case, answers; Escape gives an empty result; every other
// key gives a beep. The blinking prompt on row 21 is then overwritten with double rule characters,
// putting back the frame's rule.
std::optional<bool> PrinterSettingsScreen::askYesNo(const char* promptScreen) {
    Screen& screen = platform_.screen;
    const std::string prompt = promptScreen;
    screen.setColour(colour::white, colour::red);
    screen.locate(statusRow, 1);
    screen.print(padded(text::answerStatusScreen, Screen::columns));
    screen.locate(promptRow, promptColumn, false);
    screen.setColour(colour::white + colour::blink, colour::red);
    screen.print(prompt);
    confirmationChime(platform_.speaker);
    std::optional<bool> answer;
    for (;;) {
        // Whole keys: an extended key is no answer, even where its scan code reads as "S" (Del).
        const std::string pressed = platform_.keyboard.readKey();
        const unsigned char typed = pressed.size() == 1 ? key::upperCase(static_cast<unsigned char>(pressed[0])) : 0;
        if (typed == 'S' || typed == 'N') answer = typed == 'S';
        if (answer || typed == key::escape) break;
        refusalBeep(platform_.speaker);
    }
    screen.setColour(colour::white, colour::blue);
    screen.locate(promptRow, promptColumn);
    screen.print(std::string(prompt.size(), glyph::doubleRule));
    return answer;
}

// Nothing is saved without a settings folder or when the file could not be read; the reason is put
// in the notice instead. Otherwise the box shows what will happen and the file is written only
// after a yes. openPdf is set only when it is given, so choosing a printer or a file leaves the
// saved open-PDF value as it was.
void PrinterSettingsScreen::confirmAndSave(const std::string& destination, std::optional<bool> openPdf) {
    if (!settingsFile_) {
        notice_ = format(text::notSaved, text::noSettingsFolder);
        return;
    }
    if (!readProblem_.empty()) {
        notice_ = format(text::notSaved, format(text::unreadable, readProblem_.c_str()).c_str());
        return;
    }
    // A copy, so a declined confirmation leaves settings_ untouched. settings_ holds a value here
    // because a settings file exists and was read without error.
    SettingsText changed = *settings_;
    // A line not understood stops every print-out: the new choice puts it in a comment, where
    // the user can still read it.
    std::vector<std::string> paragraphs{text::goAfter + describe(destination, openPdf.value_or(false)) +
                                        text::sentenceEnd};
    if (changed.fault()) paragraphs.push_back(text::faultyLineReplaced);
    // The box warns that the environment variable still overrides whatever is saved.
    if (std::getenv(printerSettingName)) paragraphs.push_back(text::variableStillDecides);
    showInBox(paragraphs);
    if (!askYesNo(text::confirmPromptScreen).value_or(false)) return;

    // Each pass comments out the line the current fault names, until the text has no fault. The
    // guard ends the loop after 1000 passes whatever the state.
    for (int guard = 0; changed.fault() && guard < 1000; ++guard)
        changed.commentOut(changed.fault()->line, text::commentedOut);
    changed.setPrinterDestination(destination);
    if (openPdf) changed.setOpenPdf(*openPdf);
    try {
        saveSettingsText(*settingsFile_, changed, suiteOutputPolicy());
        notice_ = text::saved;
    } catch (const OsError& error) {
        // The error's detail is shown when it has one, otherwise its what() text.
        notice_ = format(text::notSaved, error.detail().empty() ? error.what() : error.detail().c_str());
    }
    // Reading the file again makes the next drawing show what is really on disk, whether the save
    // worked or failed.
    readSettings();
}

void PrinterSettingsScreen::printTestPage() {
    const Current now = current();
    // With a faulty file the page names no destination, since describe would have no valid setting
    // to work from.
    const std::string where = now.source == Current::Source::faultyFile ? std::string() : describe(now.setting, now.openPdf);
    PrintoutInfo info;
    info.title = text::testPageInfoTitle;
    info.fileNameHint = text::testPageFileHint;
    try {
        // The printer is made now from the current settings, so the test goes where a letter would
        // go at this moment. A failure is shown as a notice with a beep.
        const std::unique_ptr<Printer> printer = platform_.printerFactory.printerNow();
        printer->print(testPage(platform_.clock.today(), where), info);
        notice_ = text::testPagePrinted;
    } catch (const OsError& error) {
        const std::string cause = error.detail().empty() ? error.what() : error.detail();
        notice_ = format(text::testPageFailed, cause.c_str());
        refusalBeep(platform_.speaker);
    }
}

}  // namespace osv
