#pragma once
// The suite's colour scheme (old 16-colour palette numbers), cursor shapes and characters.

namespace osv::colour {
constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7;
constexpr int darkGrey = 8, white = 15;
constexpr int blink = 16;  // added to a foreground
}  // namespace osv::colour

namespace osv::cursorShape {
constexpr int underlineStart = 7;  // overtype
constexpr int blockStart = 1;      // insert
constexpr int stop = 7;
}  // namespace osv::cursorShape

namespace osv::glyph {
constexpr char boxTopLeft = '\xDA', boxHorizontal = '\xC4', boxTopRight = '\xBF', boxVertical = '\xB3',
               boxBottomLeft = '\xC0', boxBottomRight = '\xD9', doubleRule = '\xCD', lightShade = '\xB0',
               mediumShade = '\xB1', darkShade = '\xB2', leftHalfBlock = '\xDD';
}  // namespace osv::glyph
