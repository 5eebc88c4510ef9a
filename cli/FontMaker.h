#pragma once

// zonecode --make-font: a dot-matrix font drawn from any font FreeType reads
// (TrueType, OpenType and their collections, BDF, PCF): every GB 2312 cell
// in code order as --font reads it (an HZK file), 256 half-width glyphs
// indexed by the byte (--ascii, as ASC16), or the glyphs of a few characters
// as C arrays with a table of their codes. This file owns the mode's words;
// zonecode.cpp parses the options and calls MakeFont once. Only zonecode
// links FreeType.

#include "FontMode.h"
#include "GlyphLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FontMakerSettings
{
    std::string font;
    int face = 0; // in a collection
    int glyphSize = 16; // N: the glyphs are N x N, and N / 2 x N with ascii
    int firstZone = 1;
    GlyphLayout layout;
    bool ascii = false;
    bool cArray = false;
    std::optional<std::string> output; // -o; "-" for standard output
};

// Makes the file, or writes the C arrays of the texts' characters. Returns
// false when a character was not in the font or the font could not be read
// or the file written (each said on standard error).
bool MakeFont(const FontMakerSettings &settings, const std::vector<std::string_view> &texts,
              const ModeStreams &streams);
