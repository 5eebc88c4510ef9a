#include "FontGlyph.h"

#include "EscapedText.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

namespace {

int rowBytes(int pixels)
{
    return (pixels + 7) / 8;
}

} // namespace

std::string DrawGlyph(std::string_view bytes, int pixels)
{
    std::string text;
    const int perRow = rowBytes(pixels);
    for (int row = 0; row < pixels; ++row) {
        for (int column = 0; column < pixels; ++column) {
            const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(row * perRow + column / 8)]);
            text += (byte >> (7 - column % 8) & 1) != 0 ? "██" : "  ";
        }
        text += '\n';
    }
    return text;
}

std::string GlyphArray(std::string_view bytes, int pixels, char32_t character, int code, std::int64_t offset)
{
    std::string characterText;
    AppendUtf8(characterText, character);
    // A character that would end the comment or hide itself cannot be one of
    // GB 2312's, but the comment stays safe whatever it is given.
    characterText = EscapedText(characterText);
    char codeText[8];
    const std::string codeDigits(codeText, WriteZoneCode(codeText, static_cast<unsigned>(code), 4));
    const auto offsetValue = static_cast<unsigned>(offset);
    std::string text = "/* " + characterText + " U+" + HexText(character, 4) + ", 区位码 " + codeDigits + ", offset "
                       + std::to_string(offset) + " (0x" + HexText(offsetValue, HexDigits(offsetValue)) + ") */\n";
    text += "static const unsigned char glyph_" + codeDigits + "[" + std::to_string(bytes.size()) + "] = {\n";
    const int perRow = rowBytes(pixels);
    for (int row = 0; row < pixels; ++row) {
        text += "   ";
        for (int i = 0; i < perRow; ++i)
            text += " 0x" + HexText(static_cast<unsigned char>(bytes[static_cast<std::size_t>(row * perRow + i)]), 2)
                    + ',';
        text += '\n';
    }
    return text + "};\n";
}
