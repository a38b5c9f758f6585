#include "report_program/editor_settings.h"

namespace osv {

FieldEditorSettings reportProgramEditorSettings() {
    FieldEditorSettings settings;
    settings.listKey = 255;
    settings.charClass[1] = [](unsigned char c) { return c >= ' ' && c <= 'Z'; };
    settings.charClass[2] = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || c == '.' || c == '\'' || c == ' ';
    };
    settings.charClass[3] = [](unsigned char c) { return c >= 'A' && c <= 'Z'; };
    settings.charClass[4] = [](unsigned char c) { return c >= '0' && c <= '9'; };
    settings.charClass[5] = [](unsigned char c) { return c == 'O' || c == 'R' || c == 'N'; };
    settings.rule4NoBlank = false;  // no field of this program uses rule 4: it is never met
    settings.dateForm = FieldEditorSettings::DateForm::eightDigits;
    settings.dateEntryWidth = 10;  // a date is shown with its two "/"
    settings.atRest = FieldEditorSettings::AtRest::fillerAfterValue;
    settings.restFiller = '\xB2';
    return settings;
}

}  // namespace osv
