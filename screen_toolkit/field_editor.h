#pragma once
// The one-line field editor, shared by both programs; what differs between them is handed in
// as FieldEditorSettings.

#include <array>
#include <cstdint>
#include <functional>

#include "screen_toolkit/form_tables.h"

namespace osv {

class Screen;
class Keyboard;
class Speaker;

struct FieldEditorSettings {
    // The key that asks for a list (exitCode 2).
    unsigned char listKey = 0;
    // Character classes 1 to 5 (index 0 unused); a class without a test, or any other class
    // number, accepts every character.
    std::array<std::function<bool(unsigned char)>, 6> charClass{};
    // Completion rule 4: the value holds no blank (when false, rule 4 is never met).
    bool rule4NoBlank = false;
    // Completion rule 5: the date form.
    enum class DateForm { eightDigits, slashed } dateForm = DateForm::slashed;
    // Width blanked on entry for a field of completion rule 5 (0: the field's length).
    int dateEntryWidth = 0;
    // How a field at rest is shown.
    enum class AtRest {
        fillerAfterValue,  // value white on blue, rest light grey on brown filler; dates with "/"
        blanksAfterValue,  // value and blanks, white on blue
    } atRest = AtRest::blanksAfterValue;
    // Fills the rest of a field at rest, after the value.
    char restFiller = ' ';
};

class FieldEditor {
public:
    FieldEditor(Screen& screen, Keyboard& keyboard, Speaker& speaker, const FieldEditorSettings& settings,
                FormTables& tables);

    void editField(std::int16_t& exitCode, std::int16_t& firstField, std::int16_t& fieldNo,
                   std::int16_t& cursorMode, std::int16_t& replaceOnType);

private:
    Screen& screen_;
    Keyboard& keyboard_;
    Speaker& speaker_;
    const FieldEditorSettings& settings_;
    FormTables& tables_;
};

}  // namespace osv
