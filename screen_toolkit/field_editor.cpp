/*
 * Edits one form field from the keyboard. editField paints the field's current value, then reads
 * keys in a loop and hands each one to a handler that returns what to do next: place the cursor
 * again, keep it where printing left it, or leave the field. Visit holds the state of one call:
 * references that write back to the caller's exit code, field number, cursor mode and replace
 * flag, plus the field's value string inside the shared FormTables, so every edit lands straight
 * in the table. A field can only be left through leave, which repaints the value in its at-rest
 * form and steps the field number by +1 or -1. Enter, Tab or filling the last position may leave
 * only when the field's completion rule is met.
 */
#include "screen_toolkit/field_editor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "platform/keyboard.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace osv {

namespace {

// Characters from 1-based position `first`, at most `count` of them; past the end gives "".
std::string_view middle(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos) {
    // Positions count from 1. Zero, or a start past the end, gives an empty view instead of
    // throwing, so callers can read past a short value: middle("12", 3) is "".
    if (first < 1 || first > text.size()) return {};
    return text.substr(first - 1, count);
}

std::string_view lastCharacters(std::string_view text, std::size_t count) {
    // A text shorter than count is returned whole; lastCharacters("15/03/2024", 4) is "2024".
    return text.size() <= count ? text : text.substr(text.size() - count);
}

void removeTrailingBlanks(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    // An empty or all-blank text becomes empty, because npos makes the erase start at 0.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string padded(std::string_view text, std::size_t width) {
    // Cuts the text to width and then pads it with blanks, so padded("3", 2) is "3 ".
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

// The key is upper-cased as a whole: an extended key's scan code too, so that a scan code from
// "a" to "z" acts as the key of the upper-case letter's code (Ctrl+Left, 115, as Del, 83).
std::string upperCasedKey(std::string k) {
    for (char& c : k) c = static_cast<char>(key::upperCase(static_cast<unsigned char>(c)));
    return k;
}

bool isLeapYear(double yearText) {
    // The year is rounded first and then tested: divisible by 4 but not by 100, or divisible by
    // 400. So 2000 is a leap year and 1900 is not.
    const double y = std::nearbyint(yearText);
    const auto divisibleBy = [y](double d) { return std::fmod(y, d) == 0; };
    return (divisibleBy(4) && !divisibleBy(100)) || divisibleBy(400);
}

// Day and month read from the value; the month must name a row of the month table.
bool dayFitsMonth(double day, double month, bool february, bool leapYear, const std::array<std::int16_t, 13>& monthDays) {
    // A February day up to 29 in a leap year passes before the table is read. Any other February
    // day is checked against the table's entry for month 2.
    if (february && leapYear && day <= 29) return true;
    const auto m = static_cast<long long>(std::nearbyint(month));
    // Months outside 1 to 12 fail here, so only rows 1 to 12 of the 13-entry table are ever read.
    if (m < 1 || m > 12) return false;
    return day <= monthDays[static_cast<std::size_t>(m)];
}

// Eight digits: day, month, year.
bool isEightDigitDate(std::string_view value, const std::array<std::int16_t, 13>& monthDays) {
    // The year is everything from position 5 on and must read above 1000. For "15032024" the year
    // is 2024, the day 15 and the month 03.
    if (!(numberFromText(middle(value, 5)) > 1000)) return false;
    const double day = numberFromText(middle(value, 1, 2));
    const double month = numberFromText(middle(value, 3, 2));
    if (!(day > 0) || !(month > 0 && month < 13)) return false;
    const bool leap = isLeapYear(numberFromText(lastCharacters(value, 4)));
    // February is recognised only by the month text "02".
    return dayFitsMonth(day, month, middle(value, 3, 2) == "02", leap, monthDays);
}

// Day "/" month "/" year, two digits each for day and month.
bool isSlashedDate(std::string_view value, const std::array<std::int16_t, 13>& monthDays) {
    // A slash at position 2 or 5 means a one-digit day or month, as in "5/3/2024", and that form
    // is rejected.
    if (middle(value, 2, 1) == "/" || middle(value, 5, 1) == "/") return false;
    if (!(numberFromText(lastCharacters(value, 4)) > 1000)) return false;
    if (middle(value, 3, 1) != "/" || middle(value, 6, 1) != "/") return false;
    // The day is read from the start of the value and the month from position 4. The slash checks
    // above place them there, as in "15/03/2024".
    const double day = numberFromText(value);
    const double month = numberFromText(middle(value, 4));
    if (!(day > 0) || !(month > 0 && month < 13)) return false;
    const bool leap = isLeapYear(numberFromText(lastCharacters(value, 4)));
    return dayFitsMonth(day, month, middle(value, 4, 2) == "02", leap, monthDays);
}

}  // namespace

// Per-call state. The field definition is a copy, while value refers to the table entry. A
// negative field length counts as 0, and the field starts one column after its label column.
struct FieldEditor::Visit {
    Visit(FieldExit& exit, std::int16_t first, std::int16_t& number, CursorMode& mode, bool& replace,
          FormTables& tables)
        : exitCode(exit),
          firstField(first),
          fieldNo(number),
          cursorMode(mode),
          replaceOnType(replace),
          field(tables.fieldDef.at(static_cast<std::size_t>(number))),
          value(tables.fieldValue.at(static_cast<std::size_t>(number))),
          length(field.length < 0 ? 0 : static_cast<std::size_t>(field.length)),
          firstColumn(field.labelColumn + 1) {}

    // The screen column of a position in the field, from 1.
    int column(std::size_t position) const { return firstColumn + static_cast<int>(position) - 1; }

    FieldExit& exitCode;
    const std::int16_t firstField;
    std::int16_t& fieldNo;
    CursorMode& cursorMode;
    bool& replaceOnType;
    const FieldDefinition field;
    std::string& value;
    const std::size_t length;
    const int firstColumn;
    std::size_t pos = 1;  // the cursor's position in the field, 1 to length + 1
};

// Only references are kept, so the screen, keyboard, speaker, settings and tables must outlive the
// editor.
FieldEditor::FieldEditor(Screen& screen, Keyboard& keyboard, Speaker& speaker, const FieldEditorSettings& settings,
                         FormTables& tables)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker), settings_(settings), tables_(tables) {}

void FieldEditor::editField(FieldExit& exitCode, std::int16_t firstField, std::int16_t& fieldNo,
                            CursorMode& cursorMode, bool& replaceOnType) {
    Visit visit(exitCode, firstField, fieldNo, cursorMode, replaceOnType, tables_);

    screen_.setColour(colour::black, colour::lightGrey);
    blankFieldArea(visit);
    screen_.locate(visit.field.row, visit.firstColumn);
    screen_.print(visit.value, true);
    // The cursor starts just past the value: for "AB" the position is 3.
    visit.pos = visit.value.size() + 1;

    Next next = Next::placeCursor;
    while (next != Next::leave) {
        // With keepCursor the cursor is not placed again, because the character just printed
        // already advanced it.
        if (next == Next::placeCursor)
            screen_.locate(visit.field.row, visit.column(visit.pos), true, static_cast<int>(visit.cursorMode),
                           cursorShape::stop);
        const std::string read = keyboard_.readKey();
        // Extended keys are always upper-cased. Ordinary keys are upper-cased only when the
        // settings ask for it, and the list key is compared after that.
        const std::string k = settings_.upperCaseTyped || key::isExtended(read) ? upperCasedKey(read) : read;
        // Every key clicks, including keys that are then refused.
        keyClick(speaker_);

        if (k == "\r" || k == "\t")
            next = onEnterOrTab(visit);
        else if (k == "\x1b")
            next = onEscape(visit);
        else if (k.size() == 1 && static_cast<unsigned char>(k[0]) == settings_.listKey)
            next = onListKey(visit);
        else if (key::isExtended(k))
            next = onExtendedKey(visit, static_cast<std::uint8_t>(k[1]));
        else if (k == "\b")
            next = onBackspace(visit);
        else
            next = onCharacter(visit, static_cast<unsigned char>(k[0]));
    }
}

FieldEditor::Next FieldEditor::onEnterOrTab(Visit& visit) { return completionCheck(visit); }

FieldEditor::Next FieldEditor::onEscape(Visit& visit) {
    visit.exitCode = FieldExit::escape;
    return leave(visit, +1);
}

FieldEditor::Next FieldEditor::onListKey(Visit& visit) {
    visit.exitCode = FieldExit::listKey;
    return leave(visit, +1);
}

FieldEditor::Next FieldEditor::onExtendedKey(Visit& visit, std::uint8_t scanCode) {
    using Handler = std::optional<Next> (FieldEditor::*)(Visit&);
    // A handler that returns a value ends the key there. An empty result, or a scan code not in
    // this table, takes the common end. Left, Right, Del, End and Home always return empty, so
    // they too end insert mode and clear replaceOnType.
    static constexpr std::pair<std::uint8_t, Handler> handlers[] = {
        {key::insert, &FieldEditor::onInsertKey}, {key::left, &FieldEditor::onLeft}, {key::right, &FieldEditor::onRight},
        {key::up, &FieldEditor::onUp},           {key::del, &FieldEditor::onDel},   {key::end, &FieldEditor::onEnd},
        {key::home, &FieldEditor::onHome},
    };
    for (const auto& [code, handler] : handlers) {
        if (code != scanCode) continue;
        if (const std::optional<Next> next = (this->*handler)(visit)) return *next;
        break;
    }
    // The common end: any other extended key ends insert mode and keeps the value from being
    // replaced.
    visit.replaceOnType = false;
    visit.cursorMode = CursorMode::overtype;
    return Next::placeCursor;
}

std::optional<FieldEditor::Next> FieldEditor::onInsertKey(Visit& visit) {
    if (visit.cursorMode != CursorMode::overtype) return std::nullopt;  // back to overtype by the common end
    visit.cursorMode = CursorMode::insert;
    return Next::placeCursor;
}

std::optional<FieldEditor::Next> FieldEditor::onLeft(Visit& visit) {
    if (visit.pos > 1) --visit.pos;
    return std::nullopt;
}

std::optional<FieldEditor::Next> FieldEditor::onRight(Visit& visit) {
    if (visit.pos <= visit.length) ++visit.pos;  // up to one past the field's last position
    return std::nullopt;
}

std::optional<FieldEditor::Next> FieldEditor::onUp(Visit& visit) {
    // Up leaves with step -1 without any completion check, so a field can be left upward while
    // incomplete. On the first field, Up only takes the common end.
    if (visit.fieldNo > visit.firstField) return leave(visit, -1);
    return std::nullopt;
}

std::optional<FieldEditor::Next> FieldEditor::onDel(Visit& visit) {
    // Del is refused when the value is empty or the cursor is past the last position. Past the
    // value's end but inside the field, nothing is erased, but the rest of the field is still
    // redrawn.
    if (visit.pos <= visit.length && !visit.value.empty()) {
        if (visit.pos <= visit.value.size()) visit.value.erase(visit.pos - 1, 1);
        rewriteFromCursor(visit);
    } else {
        refusalBeep(speaker_);
    }
    return std::nullopt;
}

std::optional<FieldEditor::Next> FieldEditor::onEnd(Visit& visit) {
    visit.pos = visit.value.size() + 1;
    return std::nullopt;
}

std::optional<FieldEditor::Next> FieldEditor::onHome(Visit& visit) {
    visit.pos = 1;
    return std::nullopt;
}

FieldEditor::Next FieldEditor::onBackspace(Visit& visit) {
    visit.replaceOnType = false;  // even when refused
    if (visit.pos <= 1) return refuse();
    // The character to the left is erased only if it lies inside the value. With value "AB" and
    // the cursor at 5, nothing is erased and the cursor moves to 4.
    if (visit.pos - 1 <= visit.value.size()) visit.value.erase(visit.pos - 2, 1);
    --visit.pos;
    rewriteFromCursor(visit);
    return Next::placeCursor;
}

FieldEditor::Next FieldEditor::onCharacter(Visit& visit, unsigned char typed) {
    // The character-class test runs first, in both insert and overtype mode.
    if (!accepts(visit, typed)) return refuse();
    return visit.cursorMode == CursorMode::insert ? insertCharacter(visit, typed) : overtypeCharacter(visit, typed);
}

FieldEditor::Next FieldEditor::insertCharacter(Visit& visit, unsigned char typed) {
    std::string& value = visit.value;
    const std::size_t pos = visit.pos;
    // Refused when the value already fills the field or the cursor sits past it. With length 5,
    // value "AB" and the cursor at 6, max(2, 5) is 5, so the key is refused.
    if (std::max(value.size(), pos - 1) >= visit.length) return refuse();
    // With the cursor beyond the end of the value the gap is filled with blanks first, so the
    // value holds the character where the screen shows it.
    if (value.size() < pos - 1) value.resize(pos - 1, ' ');
    value.insert(pos - 1, 1, static_cast<char>(typed));
    screen_.locate(visit.field.row, visit.column(pos));
    // The tail is reprinted from the new character on, which shows it shifted one column right.
    screen_.print(std::string(middle(value, pos)), true);
    ++visit.pos;
    return Next::placeCursor;
}

FieldEditor::Next FieldEditor::overtypeCharacter(Visit& visit, unsigned char typed) {
    std::string& value = visit.value;
    // The first character typed in overtype mode, while replaceOnType is set, wipes a non-empty
    // old value and restarts at position 1.
    if (visit.replaceOnType && !value.empty()) {
        blankFieldArea(visit);
        value.clear();
        visit.pos = 1;
        screen_.locate(visit.field.row, visit.firstColumn);
    }
    visit.replaceOnType = false;
    if (visit.pos > visit.length) return refuse();
    // The value grows with blanks up to the cursor, so a gap typed past its end is held as blanks.
    if (value.size() < visit.pos) value.resize(visit.pos, ' ');
    value[visit.pos - 1] = static_cast<char>(typed);
    screen_.print(std::string(1, static_cast<char>(typed)));
    ++visit.pos;
    // Filling the last position is as good as Enter.
    if (visit.pos > visit.length) return completionCheck(visit);
    return Next::keepCursor;
}

FieldEditor::Next FieldEditor::completionCheck(Visit& visit) {
    if (completionMet(visit)) return leave(visit, +1);
    return refuse();
}

bool FieldEditor::completionMet(const Visit& visit) const {
    const std::string& value = visit.value;
    switch (visit.field.completionRule) {
        case CompletionRule::exactLength:
            // Every position must be filled with no blanks: with length 5, "AB CD" fails.
            return value.size() == visit.length && value.find(' ') == std::string::npos;
        case CompletionRule::notBlank:
            return value.find_first_not_of(' ') != std::string::npos;
        case CompletionRule::always:
            return true;
        case CompletionRule::noBlank:
            // With rule4NoBlank off this rule is never met. With it on, an empty value passes
            // because it contains no blank.
            return settings_.rule4NoBlank && value.find(' ') == std::string::npos;
        case CompletionRule::date:
            return settings_.dateForm == FieldEditorSettings::DateForm::eightDigits
                       ? isEightDigitDate(value, tables_.monthDays)
                       : isSlashedDate(value, tables_.monthDays);
        case CompletionRule::positiveNumber:
            return numberFromText(value) > 0;
    }
    return false;  // a number that names no rule
}

bool FieldEditor::accepts(const Visit& visit, unsigned char c) const {
    const std::int16_t charClass = visit.field.charClass;
    // Classes outside 1 to 5, or a class with no test set, accept every character.
    if (charClass < 1 || charClass > 5) return true;
    const auto& test = settings_.charClass[static_cast<std::size_t>(charClass)];
    return !test || test(c);
}

FieldEditor::Next FieldEditor::refuse() {
    refusalBeep(speaker_);
    return Next::keepCursor;
}

void FieldEditor::blankFieldArea(const Visit& visit) {
    std::size_t width = visit.length;
    // A date at rest shows ten columns, "15/03/2024" for "15032024", which is wider than its
    // eight-character field. dateEntryWidth can blank that wider area.
    if (visit.field.completionRule == CompletionRule::date && settings_.dateEntryWidth > 0)
        width = static_cast<std::size_t>(settings_.dateEntryWidth);
    screen_.locate(visit.field.row, visit.firstColumn);
    screen_.print(std::string(width, ' '), true);
}

void FieldEditor::rewriteFromCursor(const Visit& visit) {
    screen_.locate(visit.field.row, visit.column(visit.pos));
    // The extra blank wipes the character left behind on screen after a deletion shifts the tail
    // left.
    screen_.print(std::string(middle(visit.value, visit.pos)) + " ", true);
}

FieldEditor::Next FieldEditor::leave(Visit& visit, int step) {
    std::string& value = visit.value;
    const std::size_t length = visit.length;
    // Colours are white on blue while the field is at rest.
    screen_.setColour(colour::white, colour::blue);
    screen_.locate(visit.field.row, visit.firstColumn);
    if (settings_.atRest == FieldEditorSettings::AtRest::fillerAfterValue) {
        if (visit.field.completionRule == CompletionRule::date) {
            screen_.print(padded(middle(value, 1, 2), 2) + "/" + padded(middle(value, 3, 2), 2) + "/" +
                              padded(middle(value, 5), 4),
                          true);
        } else {
            // Trailing blanks are stripped from the stored value itself, not only from what is
            // shown.
            removeTrailingBlanks(value);
            screen_.print(value);
            screen_.setColour(colour::lightGrey, colour::brown);
            // Only the unused positions get the filler. Subtracting the smaller of the two sizes
            // avoids unsigned wrap-around when the value is longer than the field. With length 10
            // and "ABC" there are 7 filler characters.
            screen_.print(std::string(length - std::min(length, value.size()), settings_.restFiller), true);
            screen_.setColour(colour::white, colour::blue);
        }
    } else {
        removeTrailingBlanks(value);
        screen_.print(value + std::string(length - std::min(length, value.size()), settings_.restFiller), true);
    }
    // The caller finds the next field from fieldNo: +1 moves forward, and -1 is used only by Up.
    visit.fieldNo = static_cast<std::int16_t>(visit.fieldNo + step);
    return Next::leave;
}

}  // namespace osv
