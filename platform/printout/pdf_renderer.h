#pragma once
// The print-outs drawn as pages now live in printout/. This forwarding header keeps the printer
// sinks that still name the old folder compiling; remove it once none does.
#include "printout/pdf_renderer.h"
