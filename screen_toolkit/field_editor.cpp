#include "screen_toolkit/field_editor.h"

#include <algorithm>
#include <cmath>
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
    if (first < 1 || first > text.size()) return {};
    return text.substr(first - 1, count);
}

std::string_view lastCharacters(std::string_view text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

void removeTrailingBlanks(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string padded(std::string_view text, std::size_t width) {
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
    const double y = std::nearbyint(yearText);
    const auto divisibleBy = [y](double d) { return std::fmod(y, d) == 0; };
    return (divisibleBy(4) && !divisibleBy(100)) || divisibleBy(400);
}

// Day and month read from the value; the month must name a row of the month table.
bool dayFitsMonth(double day, double month, bool february, bool leapYear, const std::array<std::int16_t, 13>& monthDays) {
    if (february && leapYear && day <= 29) return true;
    const auto m = static_cast<long long>(std::nearbyint(month));
    if (m < 1 || m > 12) return false;
    return day <= monthDays[static_cast<std::size_t>(m)];
}

// Eight digits: day, month, year.
bool isEightDigitDate(std::string_view value, const std::array<std::int16_t, 13>& monthDays) {
    if (!(numberFromText(middle(value, 5)) > 1000)) return false;
    const double day = numberFromText(middle(value, 1, 2));
    const double month = numberFromText(middle(value, 3, 2));
    if (!(day > 0) || !(month > 0 && month < 13)) return false;
    const bool leap = isLeapYear(numberFromText(lastCharacters(value, 4)));
    return dayFitsMonth(day, month, middle(value, 3, 2) == "02", leap, monthDays);
}

// Day "/" month "/" year, two digits each for day and month.
bool isSlashedDate(std::string_view value, const std::array<std::int16_t, 13>& monthDays) {
    if (middle(value, 2, 1) == "/" || middle(value, 5, 1) == "/") return false;
    if (!(numberFromText(lastCharacters(value, 4)) > 1000)) return false;
    if (middle(value, 3, 1) != "/" || middle(value, 6, 1) != "/") return false;
    const double day = numberFromText(value);
    const double month = numberFromText(middle(value, 4));
    if (!(day > 0) || !(month > 0 && month < 13)) return false;
    const bool leap = isLeapYear(numberFromText(lastCharacters(value, 4)));
    return dayFitsMonth(day, month, middle(value, 4, 2) == "02", leap, monthDays);
}

}  // namespace

FieldEditor::FieldEditor(Screen& screen, Keyboard& keyboard, Speaker& speaker, const FieldEditorSettings& settings,
                         FormTables& tables)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker), settings_(settings), tables_(tables) {}

void FieldEditor::editField(std::int16_t& exitCode, std::int16_t& firstField, std::int16_t& fieldNo,
                            std::int16_t& cursorMode, std::int16_t& replaceOnType) {
    const FieldDefinition field = tables_.fieldDef.at(static_cast<std::size_t>(fieldNo));
    std::string& value = tables_.fieldValue.at(static_cast<std::size_t>(fieldNo));
    const std::size_t length = field.length < 0 ? 0 : static_cast<std::size_t>(field.length);
    const int firstColumn = field.labelColumn + 1;

    const auto accepts = [&](unsigned char c) {
        if (field.charClass < 1 || field.charClass > 5) return true;
        const auto& test = settings_.charClass[static_cast<std::size_t>(field.charClass)];
        return !test || test(c);
    };

    const auto blankFieldArea = [&] {
        std::size_t width = length;
        if (field.completionRule == 5 && settings_.dateEntryWidth > 0)
            width = static_cast<std::size_t>(settings_.dateEntryWidth);
        screen_.locate(field.row, firstColumn);
        screen_.print(std::string(width, ' '), true);
    };

    const auto completionMet = [&]() -> bool {
        switch (field.completionRule) {
            case 1:
                return value.size() == length && value.find(' ') == std::string::npos;
            case 2:
                return value.find_first_not_of(' ') != std::string::npos;
            case 3:
                return true;
            case 4:
                return settings_.rule4NoBlank && value.find(' ') == std::string::npos;
            case 5:
                return settings_.dateForm == FieldEditorSettings::DateForm::eightDigits
                           ? isEightDigitDate(value, tables_.monthDays)
                           : isSlashedDate(value, tables_.monthDays);
            case 6:
                return numberFromText(value) > 0;
            default:
                return false;
        }
    };

    // Every way out shows the field at rest first.
    const auto leave = [&](int step) {
        screen_.setColour(colour::white, colour::blue);
        screen_.locate(field.row, firstColumn);
        if (settings_.atRest == FieldEditorSettings::AtRest::fillerAfterValue) {
            if (field.completionRule == 5) {
                screen_.print(padded(middle(value, 1, 2), 2) + "/" + padded(middle(value, 3, 2), 2) + "/" +
                                  padded(middle(value, 5), 4),
                              true);
            } else {
                removeTrailingBlanks(value);
                screen_.print(value);
                screen_.setColour(colour::lightGrey, colour::brown);
                screen_.print(std::string(length - std::min(length, value.size()), settings_.restFiller), true);
                screen_.setColour(colour::white, colour::blue);
            }
        } else {
            removeTrailingBlanks(value);
            screen_.print(value + std::string(length - std::min(length, value.size()), settings_.restFiller), true);
        }
        fieldNo = static_cast<std::int16_t>(fieldNo + step);
    };

    // Entry.
    screen_.setColour(colour::black, colour::lightGrey);
    blankFieldArea();
    screen_.locate(field.row, firstColumn);
    screen_.print(value, true);
    std::size_t pos = value.size() + 1;

    bool placeCursor = true;
    for (;;) {
        if (placeCursor)
            screen_.locate(field.row, firstColumn + static_cast<int>(pos) - 1, true, cursorMode, cursorShape::stop);
        placeCursor = true;

        const std::string k = upperCasedKey(keyboard_.readKey());
        keyClick(speaker_);

        const auto refuse = [&] {
            refusalBeep(speaker_);
            placeCursor = false;
        };
        const auto completionCheck = [&]() -> bool {
            if (completionMet()) {
                leave(+1);
                return true;
            }
            refuse();
            return false;
        };

        if (k == "\r" || k == "\t") {
            if (completionCheck()) return;
            continue;
        }
        if (k == "\x1b") {
            exitCode = 1;
            leave(+1);
            return;
        }
        if (k.size() == 1 && static_cast<unsigned char>(k[0]) == settings_.listKey) {
            exitCode = 2;
            leave(+1);
            return;
        }
        if (key::isExtended(k)) {
            const auto scanCode = static_cast<std::uint8_t>(k[1]);
            if (scanCode == key::insert && cursorMode == cursorShape::underlineStart) {
                cursorMode = cursorShape::blockStart;
                continue;
            }
            switch (scanCode) {
                case key::left:
                    if (pos > 1) --pos;
                    break;
                case key::right:
                    if (pos <= length) ++pos;
                    break;
                case key::up:
                    if (fieldNo > firstField) {
                        leave(-1);
                        return;
                    }
                    break;
                case key::del:
                    if (pos <= length && !value.empty()) {
                        if (pos <= value.size()) value.erase(pos - 1, 1);
                        screen_.locate(field.row, firstColumn + static_cast<int>(pos) - 1);
                        screen_.print(std::string(middle(value, pos)) + " ", true);
                    } else {
                        refusalBeep(speaker_);
                    }
                    break;
                case key::end:
                    pos = value.size() + 1;
                    break;
                case key::home:
                    pos = 1;
                    break;
                default:
                    break;
            }
            // Any extended key ends insert mode and keeps the value from being replaced.
            replaceOnType = 0;
            cursorMode = cursorShape::underlineStart;
            continue;
        }
        if (k == "\b") {
            replaceOnType = 0;
            if (pos > 1) {
                if (pos - 1 <= value.size()) value.erase(pos - 2, 1);
                --pos;
                screen_.locate(field.row, firstColumn + static_cast<int>(pos) - 1);
                screen_.print(std::string(middle(value, pos)) + " ", true);
            } else {
                refuse();
            }
            continue;
        }

        const auto typed = static_cast<unsigned char>(k[0]);
        if (!accepts(typed)) {
            refuse();
            continue;
        }
        if (cursorMode == cursorShape::blockStart) {
            // Insert: with the cursor beyond the end of the value the gap is filled with blanks
            // first, so the value holds the character where the screen shows it.
            if (std::max(value.size(), pos - 1) < length) {
                if (value.size() < pos - 1) value.resize(pos - 1, ' ');
                value.insert(pos - 1, 1, static_cast<char>(typed));
                screen_.locate(field.row, firstColumn + static_cast<int>(pos) - 1);
                screen_.print(std::string(middle(value, pos)), true);
                ++pos;
            } else {
                refuse();
            }
            continue;
        }

        // Overtype.
        if (replaceOnType == 1 && !value.empty()) {
            blankFieldArea();
            value.clear();
            pos = 1;
            screen_.locate(field.row, firstColumn);
        }
        replaceOnType = 0;
        if (pos > length) {
            refuse();
            continue;
        }
        if (value.size() < pos) value.resize(pos, ' ');
        value[pos - 1] = static_cast<char>(typed);
        screen_.print(std::string(1, static_cast<char>(typed)));
        ++pos;
        if (pos > length) {
            if (completionCheck()) return;
            continue;
        }
        placeCursor = false;
    }
}

}  // namespace osv
