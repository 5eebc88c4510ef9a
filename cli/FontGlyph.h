#pragma once

// zonecode --font and --make-font: a glyph of a dot-matrix font, as the text
// and C source that embedded developers need. Its bytes are laid out as
// GlyphLayout.h says (HZK's by default: N rows of ceil(N / 8) bytes, the
// leftmost pixel in the highest bit); an HZK file holds the glyphs in code
// order from its first zone (CodeTable.h's HzkOffset). Standard C++ only.

#include "GlyphLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

// The glyph of width x height pixels drawn in text, a line per row: "██" for
// ink, two spaces for paper (the padding bits of its bytes are not drawn).
std::string DrawGlyph(std::string_view bytes, const GlyphLayout &layout, int width, int height);

// The glyph's bytes as a C initialiser, after a comment naming the character,
// its 区位码 and the offset; a line holds a row of bytes (a column of them in
// --scan=columns, at most 16 of a band in the mixed scans):
//   /* 中 U+4E2D, 区位码 5448, offset 160928 (0x274A0) */
//   static const unsigned char glyph_5448[32] = {
//       0x01, 0x00,
//       ...
//   };
std::string GlyphArray(std::string_view bytes, const GlyphLayout &layout, int width, int height, char32_t character,
                       int code, std::int64_t offset);
