#include "list_selector.h"
// Being written.
