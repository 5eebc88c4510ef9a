/*
 * Renders a glyph's packed bytes in two ways. DrawGlyph asks PixelIsInk about each pixel and draws
 * rows of text. GlyphArray writes the bytes as a C array, with the line length that bytesPerLine
 * takes from the layout's scan.
 */
#include "FontGlyph.h"

#include "EscapedText.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

namespace {

// How many bytes of a glyph one line of its C initialiser holds.
int bytesPerLine(const GlyphLayout &layout, int width, int height)
{
    // With Rows, a width of 16 gives (16 + 7) / 8 = 2 bytes per line. With Columns, a height of 12
    // also gives 2. The mixed scans hold at most 16 bytes per line.
    switch (layout.scan) {
    case GlyphScan::Rows: return (width + 7) / 8;
    case GlyphScan::Columns: return (height + 7) / 8;
    case GlyphScan::RowColumns: return height < 16 ? height : 16;
    case GlyphScan::ColumnRows: return width < 16 ? width : 16;
    }
    // Reached only for a scan value outside the four cases.
    return 16;
}

} // namespace

std::string DrawGlyph(std::string_view bytes, const GlyphLayout &layout, int width, int height)
{
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            text += PixelIsInk(bytes, layout, width, height, column, row) ? "██" : "  ";
        text += '\n';
    }
    return text;
}

std::string GlyphArray(std::string_view bytes, const GlyphLayout &layout, int width, int height, char32_t character,
                       int code, std::int64_t offset)
{
    std::string characterText;
    AppendUtf8(characterText, character);
    // A character that would end the comment or hide itself cannot be one of
    // GB 2312's, but the comment stays safe whatever it is given.
    characterText = EscapedText(characterText);
    char codeText[8];
    // WriteZoneCode fills codeText and returns how many characters it wrote. That length bounds
    // the string, which names both the comment's 区位码 and the array, as in glyph_5448.
    const std::string codeDigits(codeText, WriteZoneCode(codeText, static_cast<unsigned>(code), 4));
    const auto offsetValue = static_cast<unsigned>(offset);
    std::string text = "/* " + characterText + ' ' + CodePointText(character) + ", 区位码 " + codeDigits + ", offset "
                       + std::to_string(offset) + " (0x" + HexText(offsetValue, HexDigits(offsetValue)) + ") */\n";
    text += "static const unsigned char glyph_" + codeDigits + "[" + std::to_string(bytes.size()) + "] = {\n";
    const int perLine = bytesPerLine(layout, width, height);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % static_cast<std::size_t>(perLine) == 0)
            text += "   ";
        text += " 0x" + HexText(static_cast<unsigned char>(bytes[i]), 2) + ',';
        // Breaks after each full line and after the last byte. For example, 32 bytes at 2 per line
        // give 16 lines, each starting with its indent.
        if ((i + 1) % static_cast<std::size_t>(perLine) == 0 || i + 1 == bytes.size())
            text += '\n';
    }
    return text + "};\n";
}
