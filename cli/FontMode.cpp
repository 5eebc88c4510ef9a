#include "FontMode.h"

#include "CodeTable.h"
#include "EscapedText.h"
#include "FontGlyph.h"
#include "Gb2312.h"
#include "HexText.h"
#include "StandardStreams.h"
#include "Utf8.h"

#include <cstdint>
#include <optional>

namespace {

// "1 byte", "2 bytes".
std::string counted(std::uint64_t count, std::string_view what)
{
    return std::to_string(count) + ' ' + std::string(what) + (count == 1 ? "" : "s");
}

} // namespace

bool ShowGlyphs(const FontSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams)
{
    Output &out = streams.out;
    const auto &report = streams.report;
    const auto &checkOutput = streams.checkOutput;
    const std::string fontName = EscapedText(settings.font, SIZE_MAX);
    const int descriptor = OpenInputFile(settings.font);
    if (descriptor < 0) {
        report(fontName, "cannot open it: " + ErrorText(-descriptor));
        return false;
    }
    const int glyphBytes = HzkGlyphBytes(settings.glyphSize);
    const std::int64_t size = InputFileSize(descriptor);
    if (size >= 0 && size % glyphBytes != 0)
        report(fontName, "warning: its " + counted(static_cast<std::uint64_t>(size), "byte")
                             + " are no whole number of " + std::to_string(glyphBytes) + "-byte glyphs");
    bool ok = size >= 0;
    if (size < 0)
        report(fontName, "cannot read it: " + ErrorText(static_cast<int>(-size)));
    bool first = true;
    std::string glyph(static_cast<std::size_t>(glyphBytes), '\0');
    const auto show = [&](char32_t character) {
        std::string text;
        AppendUtf8(text, character);
        const std::string named = EscapedText(text) + " U+" + HexText(character, character > 0xFFFF ? 5 : 4);
        const std::uint16_t code = Gb2312Code(character);
        if (code == 0) {
            report(fontName, named + " is not in GB 2312: no HZK font has it");
            return false;
        }
        const std::string codeText = ZoneCodeText(code / 100, code % 100);
        const std::optional<std::int64_t> offset = HzkOffset(code / 100, code % 100, settings.firstZone, glyphBytes);
        if (!offset) {
            report(fontName, named + ", 区位码 " + codeText + ": zone " + std::to_string(code / 100)
                                 + " lies before the font's first zone " + std::to_string(settings.firstZone));
            return false;
        }
        if (*offset + glyphBytes > size) {
            report(fontName, named + ", 区位码 " + codeText + ": needs " + std::to_string(glyphBytes)
                                 + " bytes at offset " + std::to_string(*offset) + ", but the file has "
                                 + counted(static_cast<std::uint64_t>(size), "byte"));
            return false;
        }
        const long got = ReadInputFileAt(descriptor, *offset, glyph.data(), glyph.size());
        if (got != glyphBytes) {
            report(fontName, "cannot read it: " + ErrorText(got < 0 ? static_cast<int>(-got) : EIO));
            return false;
        }
        if (!first)
            out.endLine();
        first = false;
        if (settings.cArray) {
            out.write(GlyphArray(glyph, settings.glyphSize, character, code, *offset));
        } else {
            const auto offsetValue = static_cast<unsigned>(*offset);
            out.write(text + ' ' + codeText + ": offset " + std::to_string(*offset) + " (0x"
                      + HexText(offsetValue, HexDigits(offsetValue)) + ")\n");
            out.write(DrawGlyph(glyph, settings.glyphSize));
        }
        out.lineDone();
        checkOutput();
        return true;
    };
    const auto showText = [&](std::string_view text, Utf8Rule rule) {
        const auto *p = reinterpret_cast<const unsigned char *>(text.data());
        const auto *const end = p + text.size();
        while (p < end) {
            const Utf8Sequence sequence = ReadUtf8(p, end, rule);
            ok = show(sequence.kind == Utf8Sequence::Character ? sequence.character : 0xFFFD) && ok;
            p += sequence.length;
        }
    };
    if (size >= 0) {
        for (const std::string_view text : texts)
            showText(text, ArgumentUtf8Rule);
        if (texts.empty()) {
            // Character by character, line ends aside: no line is held.
            CodePoints characters([&](char32_t character) {
                if (character != U'\n' && character != U'\r')
                    ok = show(character) && ok;
            });
            InputText input(
                settings.inputEncoding, [&](std::string_view utf8) { characters.feed(utf8); },
                InputText::Invalid::Replaced);
            ok = streams.readStandardInput([&](std::string_view chunk) { input.feed(chunk); }) && ok;
            input.finish();
            characters.finish();
        }
    }
    CloseInputFile(descriptor);
    return ok;
}
