/*
 * Looks up each character's glyph in an HZK-style font file. The character's GB 2312 code is split
 * into a zone and a position, these give a byte offset, and that many glyph bytes are read there.
 * The glyph is then drawn under a header line or written as a C array. Characters come from the
 * argument texts or, when there are none, from standard input, which InputText decodes and
 * PlacedCharacters splits while keeping the line and byte of each invalid sequence. Each refusal
 * and each invalid sequence passes through a Refusals object whose next() decides whether it is
 * reported, and a total follows for those that were only counted.
 */
#include "FontMode.h"

#include "CodePoints.h"
#include "CodeTable.h"
#include "EscapedText.h"
#include "FontGlyph.h"
#include "Gb2312.h"
#include "HexText.h"
#include "StandardStreams.h"
#include "Utf8.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The UTF-8 of standard input, character by character, with the place of
// each sequence that is no character: its line, and its byte in the line.
class PlacedCharacters
{
public:
    using Character = std::function<void(char32_t character)>;
    using Problem = std::function<void(const TextProblem &problem)>;

    PlacedCharacters(Character character, Problem problem)
        : m_character(std::move(character))
        , m_problem(std::move(problem))
    {
    }

    void feed(std::string_view chunk) { m_sequences.feed(chunk); }
    void finish() { m_sequences.finish(); }

private:
    void take(const Utf8Sequence &sequence, const unsigned char *bytes)
    {
        if (sequence.kind == Utf8Sequence::Character) {
            m_character(sequence.character);
        } else {
            m_problem({TextProblem::InvalidUtf8,
                       {m_line, m_lineOffset + 1},
                       {reinterpret_cast<const char *>(bytes), sequence.length}});
        }
        m_lineOffset += sequence.length;
        if (sequence.kind == Utf8Sequence::Character && sequence.character == U'\n') {
            ++m_line;
            m_lineOffset = 0;
        }
    }

    Character m_character;
    Problem m_problem;
    // Declared after the two callbacks that take() calls, so they exist before any sequence
    // arrives through feed() or finish().
    CodePoints m_sequences{[this](const Utf8Sequence &sequence, const unsigned char *bytes) { take(sequence, bytes); }};
    std::uint64_t m_line = 1;
    std::uint64_t m_lineOffset = 0;
};

} // namespace

bool ShowGlyphs(const FontSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams)
{
    Output &out = streams.out;
    const auto &report = streams.report;
    const auto &checkOutput = streams.checkOutput;
    const std::string fontName = QuotedName(settings.font, ArgumentUtf8Rule);
    // A font is read at offsets: a FIFO would block the open, a folder or a
    // device give nothing to seek in.
    const int descriptor = OpenRegularFile(settings.font);
    if (descriptor < 0) {
        report(fontName, -descriptor == NotARegularFile ? _("not a regular file: a font is read at offsets")
                                                        : Format(_("cannot open it: %s"), {ErrorText(-descriptor)}));
        return false;
    }
    // Glyphs are square here, pixels by pixels, and GlyphByteCount gives their size for the
    // layout.
    const int pixels = settings.glyphSize;
    const int glyphBytes = GlyphByteCount(settings.layout, pixels, pixels);
    const std::int64_t size = InputFileSize(descriptor);
    // A negative size is a read error, handled below. A ragged size only warns, and glyphs that
    // lie wholly inside the file are still read.
    if (size >= 0 && size % glyphBytes != 0) {
        // TRANSLATORS: "warning: its 100 bytes are no whole number of
        // 32-byte glyphs".
        const char *const warning = _("warning: its %s are no whole number of %s-byte glyphs");
        report(fontName, Format(warning, {Counted(static_cast<std::uint64_t>(size), "%s byte", "%s bytes"),
                                          std::to_string(glyphBytes)}));
    }
    // A size that cannot be read fails the run, and no character is looked up.
    bool ok = size >= 0;
    if (size < 0)
        report(fontName, Format(_("cannot read it: %s"), {ErrorText(static_cast<int>(-size))}));
    bool first = true;
    Refusals refused;
    Refusals invalid;
    // Indexed by the code itself and sized only on first use, which happens only for C arrays.
    std::vector<bool> shown; // the codes whose C array stands already
    std::string glyph(static_cast<std::size_t>(glyphBytes), '\0');
    // Returns false for a refused character or a failed read, and true for a shown glyph or a
    // skipped repeat.
    const auto show = [&](char32_t character) {
        std::string text;
        AppendUtf8(text, character);
        const std::string named = EscapedText(text) + ' ' + CodePointText(character);
        // The message is built only when refused.next() lets it be reported.
        const auto refuse = [&](const auto &why) {
            if (refused.next())
                report(fontName, why());
            return false;
        };
        const std::uint16_t code = Gb2312Code(character);
        if (code == 0)
            return refuse([&] { return Format(_("%s is not in GB 2312: no HZK font has it"), {named}); });
        const ZonePosition cell = SplitCode(code);
        const std::string codeText = ZoneCodeText(cell.zone, cell.position);
        // Empty when the cell's zone lies before settings.firstZone.
        const std::optional<std::int64_t> offset = HzkOffset(cell.zone, cell.position, settings.firstZone, glyphBytes);
        if (!offset) {
            return refuse([&] {
                return Format(_("%s, 区位码 %s: zone %s lies before the font's first zone %s"),
                              {named, codeText, std::to_string(cell.zone), std::to_string(settings.firstZone)});
            });
        }
        // The whole glyph must lie inside the file: a 32-byte glyph at offset 160928 needs at
        // least 160960 bytes.
        if (*offset + glyphBytes > size) {
            return refuse([&] {
                // TRANSLATORS: "中 U+4E2D, 区位码 5448: needs 32 bytes at
                // offset 160928, but the file has 100 bytes".
                return Format(_("%s, 区位码 %s: needs %s bytes at offset %s, but the file has %s"),
                              {named, codeText, std::to_string(glyphBytes), std::to_string(*offset),
                               Counted(static_cast<std::uint64_t>(size), "%s byte", "%s bytes")});
            });
        }
        // A C array names its glyph by its code: each code once, whichever
        // of its forms (、 and its twin) or however often it was asked.
        if (settings.cArray) {
            if (shown.empty())
                shown.resize(10000);
            // A repeated code writes nothing and is no failure.
            if (shown[code])
                return true;
            shown[code] = true;
        }
        const long got = ReadInputFileAt(descriptor, *offset, glyph.data(), glyph.size());
        if (got != glyphBytes) {
            // A short read that reports no error is given as EIO. This goes straight to the
            // report, not through refused.
            report(fontName, Format(_("cannot read it: %s"), {ErrorText(got < 0 ? static_cast<int>(-got) : EIO)}));
            return false;
        }
        // Each glyph after the first is separated from the previous one by endLine().
        if (!first)
            out.endLine();
        first = false;
        if (settings.cArray) {
            out.write(GlyphArray(glyph, settings.layout, pixels, pixels, character, code, *offset));
        } else {
            const auto offsetValue = static_cast<unsigned>(*offset);
            out.write(text + ' ' + codeText + ": offset " + std::to_string(*offset) + " (0x"
                      + HexText(offsetValue, HexDigits(offsetValue)) + ")\n");
            out.write(DrawGlyph(glyph, settings.layout, pixels, pixels));
        }
        out.lineDone();
        checkOutput();
        return true;
    };
    // The byte comes from the problem itself. The where text already names the argument, or the
    // input line.
    const auto problem = [&](std::string_view where, const TextProblem &found) {
        if (invalid.next())
            report(Format(_("%s, byte %s"), {where, std::to_string(found.place.byte)}),
                   Format(_("%s: no character to look up"), {TextProblemMessage(found)}));
        ok = false;
    };
    const auto showText = [&](std::string_view text, std::string_view where, Utf8Rule rule) {
        const auto *const begin = reinterpret_cast<const unsigned char *>(text.data());
        const auto *p = begin;
        const auto *const end = p + text.size();
        while (p < end) {
            const Utf8Sequence sequence = ReadUtf8(p, end, rule);
            if (sequence.kind == Utf8Sequence::Character)
                ok = show(sequence.character) && ok;
            else
                problem(where, {TextProblem::InvalidUtf8,
                                {1, static_cast<std::uint64_t>(p - begin) + 1},
                                {reinterpret_cast<const char *>(p), sequence.length}});
            p += sequence.length;
        }
    };
    if (size >= 0) {
        int index = 0;
        for (const std::string_view text : texts)
            showText(text, Format(_("argument %s"), {std::to_string(++index)}), ArgumentUtf8Rule);
        if (texts.empty()) {
            // Character by character, line ends aside: no line is held.
            InputText *input = nullptr;
            // The input pointer is set before any reading starts. The problem callback uses it to
            // map a place in the decoded UTF-8 back to the raw input.
            PlacedCharacters characters(
                [&](char32_t character) {
                    // CR and LF are dropped, so line ends are never looked up as glyphs.
                    if (character != U'\n' && character != U'\r')
                        ok = show(character) && ok;
                },
                [&](const TextProblem &found) {
                    const TextProblem original = input->original(found);
                    problem(Format(_("%s, line %s"), {InputName(StandardInput), std::to_string(original.place.line)}),
                            original);
                });
            InputText reader(settings.inputEncoding, [&](std::string_view utf8) { characters.feed(utf8); });
            PrepareInput(reader, InputName(StandardInput), true, streams);
            input = &reader;
            ok = ReadInput(
                     StandardInput, [&](std::string_view chunk) { reader.feed(chunk); }, streams)
                 && ok;
            // The reader is finished first so that its last carried bytes reach characters before
            // characters is finished.
            reader.finish();
            characters.finish();
            if (invalid.count() > 0)
                HintGbk(InputName(StandardInput), reader, streams);
        }
    }
    // The file is closed on every path after a successful open, including when its size could not
    // be read.
    CloseInputFile(descriptor);
    // Totals are reported only for problems that were counted without being reported one by one.
    if (invalid.onlyCounted())
        report(fontName, Counted(invalid.count(), "%s invalid sequence in all", "%s invalid sequences in all"));
    if (refused.onlyCounted())
        report(fontName,
               Counted(refused.count(), "%s character without a glyph in all", "%s characters without a glyph in all"));
    return ok;
}
