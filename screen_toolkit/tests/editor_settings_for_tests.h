#pragma once
// Field-editor settings of the toolkit's own tests, shaped like the two programs' (the selector
// program's digits, slashed dates and F1 list; the report program's upper-case classes,
// eight-digit dates and shaded rest), so that the toolkit is tested without building anything
// above it. The programs' own settings are pinned by the programs' tests.

#include "screen_toolkit/field_editor.h"

namespace osv {

FieldEditorSettings selectorProgramEditorSettings();
FieldEditorSettings reportProgramEditorSettings();

}  // namespace osv
