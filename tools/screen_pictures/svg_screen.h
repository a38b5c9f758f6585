#pragma once
// A text screen as an SVG picture: the 80 x 25 cells in the 16 colours of the PC palette, each
// code page 437 character as its Unicode glyph, blinking text marked with a dashed frame, and
// the cursor where it is visible.

#include <string>

#include "platform/screen.h"

namespace osv::pictures {

// The picture of the visible page; title names it for screen readers and viewers.
std::string svgOfScreen(const Screen& screen, const std::string& title);

}  // namespace osv::pictures
