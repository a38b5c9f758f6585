#pragma once
// The one-line field editor, shared by both programs; what differs between them is handed in
// as FieldEditorSettings.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "screen_toolkit/form_tables.h"

namespace osv {

class Screen;
class Keyboard;
class Speaker;

struct FieldEditorSettings {
    // The key that asks for a list (FieldExit::listKey).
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
    // Typed letters are taken in upper case, as both programs take them; a field of the user's
    // own words (a path) keeps them as typed. Extended keys are read the same either way.
    bool upperCaseTyped = true;
};

// How editField was left, besides the next field number (exitCode). Callers set none before
// each call; Enter, Tab, a filled last position and Up leave it untouched.
enum class FieldExit : std::int16_t { none = 0, escape = 1, listKey = 2 };

// Overtype or insert; the number is also the cursor's start scan line (the stop line is 7), so
// overtype shows an underline and insert a block.
enum class CursorMode : std::int16_t { insert = 1, overtype = 7 };

// Exits and modes keep the numbers the programs' variables held.
constexpr bool operator==(FieldExit exit, int number) { return static_cast<int>(exit) == number; }
constexpr bool operator==(CursorMode mode, int number) { return static_cast<int>(mode) == number; }

class FieldEditor {
public:
    FieldEditor(Screen& screen, Keyboard& keyboard, Speaker& speaker, const FieldEditorSettings& settings,
                FormTables& tables);

    // Edits fieldValue[fieldNo] until the field is left. fieldNo comes back one higher, or one
    // lower after Up (never below firstField); cursorMode and replaceOnType travel between the
    // keys of one call and the caller resets them before each.
    void editField(FieldExit& exitCode, std::int16_t firstField, std::int16_t& fieldNo, CursorMode& cursorMode,
                   bool& replaceOnType);

private:
    struct Visit;  // the state of one call
    // What the key loop does after a key.
    enum class Next {
        placeCursor,  // place the cursor (and its shape) before reading the next key
        keepCursor,   // leave the cursor where the last write left it
        leave,        // the field has been left
    };

    Next onEnterOrTab(Visit& visit);
    Next onEscape(Visit& visit);
    Next onListKey(Visit& visit);
    Next onExtendedKey(Visit& visit, std::uint8_t scanCode);
    // Extended keys by scan code; none means the key goes on to the common end of every
    // extended key (back to overtype, no replacing).
    std::optional<Next> onInsertKey(Visit& visit);
    std::optional<Next> onLeft(Visit& visit);
    std::optional<Next> onRight(Visit& visit);
    std::optional<Next> onUp(Visit& visit);
    std::optional<Next> onDel(Visit& visit);
    std::optional<Next> onEnd(Visit& visit);
    std::optional<Next> onHome(Visit& visit);
    Next onBackspace(Visit& visit);
    Next onCharacter(Visit& visit, unsigned char typed);
    Next insertCharacter(Visit& visit, unsigned char typed);
    Next overtypeCharacter(Visit& visit, unsigned char typed);

    // Leaves when the field's completion rule is met, else refuses.
    Next completionCheck(Visit& visit);
    bool completionMet(const Visit& visit) const;
    bool accepts(const Visit& visit, unsigned char c) const;
    Next refuse();
    void blankFieldArea(const Visit& visit);
    // Shows the field at rest and moves to the next field (step +1) or the one before (-1).
    Next leave(Visit& visit, int step);
    // Writes the value from the cursor's position on, then a blank over what was the last character.
    void rewriteFromCursor(const Visit& visit);

    Screen& screen_;
    Keyboard& keyboard_;
    Speaker& speaker_;
    const FieldEditorSettings& settings_;
    FormTables& tables_;
};

}  // namespace osv
