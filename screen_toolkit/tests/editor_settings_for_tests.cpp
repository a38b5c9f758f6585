/*
 * Builds the two editor configurations the tests use, one per program. The selector program gets
 * digit and date classes, with rule 4 meaning no blank. The report program gets upper-case text
 * classes, eight-digit dates and a filler after the value. upperCaseTyped stays at its default in
 * both.
 */
#include "screen_toolkit/tests/editor_settings_for_tests.h"

namespace osv {

FieldEditorSettings selectorProgramEditorSettings() {
    FieldEditorSettings settings;
    settings.listKey = 12;  // F1, as the selector program redefines it
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    settings.charClass[1] = digit;
    settings.charClass[2] = [digit](unsigned char c) { return digit(c) || c == '/'; };
    // An empty function makes class 3 accept every character.
    settings.charClass[3] = {};  // any character
    settings.charClass[4] = [digit](unsigned char c) { return digit(c) || c == ' '; };
    settings.charClass[5] = [](unsigned char c) { return c == 'F' || c == 'R'; };
    settings.rule4NoBlank = true;
    settings.dateForm = FieldEditorSettings::DateForm::slashed;
    settings.dateEntryWidth = 0;
    settings.atRest = FieldEditorSettings::AtRest::blanksAfterValue;
    settings.restFiller = ' ';
    return settings;
}

FieldEditorSettings reportProgramEditorSettings() {
    FieldEditorSettings settings;
    settings.listKey = 255;
    // Blank through 'Z' covers digits, punctuation and upper-case letters, but no lower case.
    settings.charClass[1] = [](unsigned char c) { return c >= ' ' && c <= 'Z'; };
    settings.charClass[2] = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || c == '.' || c == '\'' || c == ' ';
    };
    settings.charClass[3] = [](unsigned char c) { return c >= 'A' && c <= 'Z'; };
    settings.charClass[4] = [](unsigned char c) { return c >= '0' && c <= '9'; };
    settings.charClass[5] = [](unsigned char c) { return c == 'O' || c == 'R' || c == 'N'; };
    settings.rule4NoBlank = false;
    settings.dateForm = FieldEditorSettings::DateForm::eightDigits;
    // Date fields are blanked over ten columns on entry, whatever their length.
    settings.dateEntryWidth = 10;
    settings.atRest = FieldEditorSettings::AtRest::fillerAfterValue;
    settings.restFiller = '\xB2';
    return settings;
}

}  // namespace osv
