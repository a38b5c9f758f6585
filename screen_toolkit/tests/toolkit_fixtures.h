#pragma once
// Small builders for the toolkit tests: a form of one field run through the field editor,
// and a list selector over generated items.

#include <cstdint>
#include <string>
#include <vector>

#include "screen_toolkit/field_editor.h"
#include "screen_toolkit/form_tables.h"
#include "screen_toolkit/list_selector.h"
#include "screen_toolkit/tests/editor_settings_for_tests.h"
#include "platform/testing/test_platform.h"

namespace osv::testing {

inline FormTables formWithField(std::int16_t fieldNo, FieldDefinition field, std::string value) {
    FormTables tables;
    tables.fieldDef.resize(static_cast<std::size_t>(fieldNo) + 1);
    tables.fieldValue.resize(static_cast<std::size_t>(fieldNo) + 1);
    tables.fieldDef[static_cast<std::size_t>(fieldNo)] = field;
    tables.fieldValue[static_cast<std::size_t>(fieldNo)] = std::move(value);
    tables.monthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return tables;
}

// One call of editField on one field, with the callers' usual preparation.
struct EditorRun {
    EditorRun(FieldEditorSettings editorSettings, FieldDefinition field, std::string value,
              std::int16_t fieldNumber = 1, std::int16_t first = 1)
        : settings(std::move(editorSettings)),
          tables(formWithField(fieldNumber, field, std::move(value))),
          firstField(first),
          fieldNo(fieldNumber) {
        screen.setColour(15, 1);
        screen.clear();
    }

    void run() {
        FieldEditor editor(screen, keyboard, speaker, settings, tables);
        editor.editField(exitCode, firstField, fieldNo, cursorMode, replaceOnType);
    }
    const FieldDefinition& field() const { return tables.fieldDef.back(); }
    const std::string& value() const { return tables.fieldValue.back(); }
    // What the field's cells show, from its first column.
    std::string shown(int width) const { return screen.text(field().row, field().labelColumn + 1, width); }

    Screen screen;
    ScriptedKeyboard keyboard;
    RecordingSpeaker speaker;
    FieldEditorSettings settings;
    FormTables tables;
    FieldExit exitCode = FieldExit::none;
    std::int16_t firstField, fieldNo;
    CursorMode cursorMode = CursorMode::overtype;
    bool replaceOnType = true;
};

inline const RecordingSpeaker::Sound click{700, 0.1};
inline const RecordingSpeaker::Sound bell{0, 0};

}  // namespace osv::testing
