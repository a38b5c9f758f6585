#pragma once
// How PRNQUOTE's field editor differs from the selector program's.

#include "screen_toolkit/field_editor.h"

namespace osv {

FieldEditorSettings reportProgramEditorSettings();

}  // namespace osv
