#pragma once

// zonecode --font: where each character's glyph lies in an HZK-style font
// file, and the glyph itself, drawn or as C (FontGlyph.h). This file owns the
// mode's words; zonecode.cpp parses the options and calls ShowGlyphs once.

#include "GlyphLayout.h"
#include "InputText.h"
#include "Output.h"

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

// How a mode reaches the program's streams: the buffered standard output,
// "zonecode: <where>: <what>" on standard error, the check that ends the
// program once a write has failed, and standard input read to its end a
// chunk at a time (false, after saying why, when reading fails).
// prepareStandardInput sets up the reading of standard input as the other
// modes read it (its encoding decided by its start, and said). namedMessages:
// how many refusals of a kind are named before the rest are only counted.
struct ModeStreams
{
    Output &out;
    std::function<void(std::string_view where, std::string_view what)> report;
    std::function<void()> checkOutput;
    std::function<bool(const std::function<void(std::string_view chunk)> &take)> readStandardInput;
    std::function<void(InputText &input)> prepareStandardInput;
    std::uint64_t namedMessages = 5;
};

// The glyphs of the characters of the texts, or of standard input without
// any. Returns false when a character had no glyph or the font could not be
// read.
bool ShowGlyphs(const FontSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams);
