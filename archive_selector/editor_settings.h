#pragma once
// How SELARCHI's field editor differs from the report program's.

#include "screen_toolkit/field_editor.h"

namespace osv {

FieldEditorSettings selectorProgramEditorSettings();

}  // namespace osv
