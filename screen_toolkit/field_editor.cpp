#include "field_editor.h"
// Being written.
