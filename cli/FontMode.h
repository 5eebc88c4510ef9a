#pragma once

// zonecode --font: where each character's glyph lies in an HZK-style font
// file, and the glyph itself, drawn or as C (FontGlyph.h). This file owns the
// mode's words; zonecode.cpp parses the options and calls ShowGlyphs once.

#include "GlyphLayout.h"
#include "InputText.h"
#include "ModeStreams.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What --font was asked: the file and how its glyphs are laid out.
struct FontSettings
{
    std::string font;
    int glyphSize = 16;
    int firstZone = 1;
    bool cArray = false;
    GlyphLayout layout;
    InputEncoding inputEncoding = InputEncoding::Utf8;
};

// The glyphs of the characters of the texts, or of standard input without
// any. Returns false when a character had no glyph or the font could not be
// read.
bool ShowGlyphs(const FontSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams);
