/*
 * Builds this program's field editor settings: the list-key character, the character classes as
 * predicates on a byte, and how dates and an idle field are shown.
 */
#include "archive_selector/editor_settings.h"

namespace osv {

FieldEditorSettings selectorProgramEditorSettings() {
    FieldEditorSettings settings;
    settings.listKey = 12;  // F1, redefined at start-up to deliver this character
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // Class 1 accepts digits only; the archive name field uses it, so only years can be typed.
    settings.charClass[1] = digit;
    settings.charClass[2] = [digit](unsigned char c) { return digit(c) || c == '/'; };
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

}  // namespace osv
