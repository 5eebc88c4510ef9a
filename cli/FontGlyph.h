#pragma once

// zonecode --font: a glyph of an HZK-style dot-matrix font, as the text and
// C source that embedded developers need. The layout: N rows of ceil(N / 8)
// bytes each, the most significant bit on the left, the glyphs in code order
// from the first zone the file holds (CodeTable.h's HzkOffset). Standard C++
// only.

#include <cstdint>
#include <string>
#include <string_view>

// The glyph drawn in text, a line per row: "██" for a set pixel, two spaces
// for a clear one, `pixels` of them (the padding bits of a row are not drawn).
std::string DrawGlyph(std::string_view bytes, int pixels);

// The glyph's bytes as a C initialiser, a row of the glyph to a line, after a
// comment naming the character, its 区位码 and the offset:
//   /* 中 U+4E2D, 区位码 5448, offset 160928 (0x274A0) */
//   static const unsigned char glyph_5448[32] = {
//       0x01, 0x00,
//       ...
//   };
std::string GlyphArray(std::string_view bytes, int pixels, char32_t character, int code, std::int64_t offset);
