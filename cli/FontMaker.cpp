#include "FontMaker.h"

#include "CodeTable.h"
#include "EscapedText.h"
#include "FontGlyph.h"
#include "Gb2312.h"
#include "HexText.h"
#include "StandardStreams.h"
#include "Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>

namespace {

// How many missing characters the summary names.
constexpr int NamedMissing = 5;

// "7,445".
std::string grouped(std::uint64_t number)
{
    // Appended digit by digit: MinGW's GCC 12 at -O3 takes an insert into a
    // string for an overlapping copy (-Werror=restrict).
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0)
            text += ',';
        text += digits[at];
    }
    return text;
}

// What FreeType's error numbers mean, for those a user meets.
std::string freeTypeError(FT_Error error)
{
    switch (error) {
    case FT_Err_Unknown_File_Format: return _("not a font that FreeType reads");
    case FT_Err_Invalid_File_Format: return _("a damaged or unsupported font file");
    case FT_Err_Out_Of_Memory: return _("out of memory");
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Seek:
    case FT_Err_Invalid_Stream_Operation: return _("not a font that FreeType reads, or one cut short");
    default: return Format(_("FreeType cannot read it (error 0x%s)"), {HexText(static_cast<unsigned>(error), 2)});
    }
}

// Text that stands safely inside a C comment.
std::string commentText(std::string_view text)
{
    std::string safe = EscapedText(text, SIZE_MAX);
    for (std::size_t at = safe.find("*/"); at != std::string::npos; at = safe.find("*/", at))
        safe.replace(at, 2, "*\\/");
    return safe;
}

// A face of a font file read through zonecode's own descriptor (so that a
// name in UTF-8 opens on Windows too), set to draw glyphs of one size.
class Font
{
public:
    Font() = default;
    Font(const Font &) = delete;
    Font &operator=(const Font &) = delete;
    ~Font()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
        if (m_descriptor >= 0)
            CloseInputFile(m_descriptor);
    }

    // Opens face `index` of the file, its glyphs `pixels` high; an empty text
    // when it worked, else why not.
    std::string open(const std::string &name, int index, int pixels)
    {
        m_descriptor = OpenRegularFile(name);
        if (m_descriptor < 0) {
            const int error = -m_descriptor;
            return error == NotARegularFile ? _("not a regular file: a font is read at offsets")
                                            : Format(_("cannot open it: %s"), {ErrorText(error)});
        }
        const std::int64_t size = InputFileSize(m_descriptor);
        if (size < 0)
            return Format(_("cannot read it: %s"), {ErrorText(static_cast<int>(-size))});
        if (FT_Init_FreeType(&m_library) != 0)
            return _("FreeType cannot start");
        m_stream.size = static_cast<unsigned long>(size);
        m_stream.descriptor.value = m_descriptor;
        m_stream.read = &Font::read;
        FT_Open_Args arguments = {};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = &m_stream;
        // FreeType reads a compressed font (.pcf.gz) through a stream that
        // starts again from the beginning at every step back, which is most
        // glyphs in code order: such a font is decompressed once, here.
        unsigned char magic[2] = {};
        if (read(&m_stream, 0, magic, 2) == 2 && magic[0] == 0x1F && magic[1] == 0x8B) {
            if (const std::string error = decompress(); !error.empty())
                return error;
            arguments.flags = FT_OPEN_MEMORY;
            arguments.memory_base = reinterpret_cast<const FT_Byte *>(m_decompressed.data());
            arguments.memory_size = static_cast<FT_Long>(m_decompressed.size());
        }
        if (const FT_Error error = FT_Open_Face(m_library, &arguments, index > 0 ? 0 : index, &m_face))
            return freeTypeError(error);
        if (index >= m_face->num_faces) {
            const auto faces = m_face->num_faces;
            return Format(TranslatedPlural("--face %s: the file has %s face, 0",
                                           "--face %s: the file has %s faces, 0 to %s",
                                           static_cast<std::uint64_t>(faces)),
                          {std::to_string(index), std::to_string(faces), std::to_string(faces - 1)});
        }
        if (index > 0) {
            FT_Done_Face(m_face);
            m_face = nullptr;
            if (const FT_Error error = FT_Open_Face(m_library, &arguments, index, &m_face))
                return freeTypeError(error);
        }
        if (FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0)
            return _("the font has no Unicode character map");
        return setSize(pixels);
    }

    // For half-width cells: an outline font whose printable ASCII is wider
    // than the cell is drawn narrower, at its full height, until its widest
    // glyph fits. A strike is left as it is.
    void fitWidth(int width)
    {
        if (m_strike || !FT_IS_SCALABLE(m_face))
            return;
        long widest = 0;
        for (char32_t character = 0x20; character < 0x7F; ++character) {
            const FT_UInt index = FT_Get_Char_Index(m_face, character);
            if (index != 0 && FT_Load_Glyph(m_face, index, FT_LOAD_NO_HINTING) == 0)
                widest = std::max(widest, static_cast<long>(m_face->glyph->advance.x));
        }
        const long cell = 64L * width;
        if (widest <= cell)
            return;
        const auto pixels = static_cast<FT_UInt>(std::max(1L, m_pixels * cell / widest));
        FT_Set_Pixel_Sizes(m_face, pixels, static_cast<FT_UInt>(m_pixels));
    }

    // "Noto Sans CJK SC Regular".
    std::string name() const
    {
        std::string text = m_face->family_name ? m_face->family_name : "";
        if (m_face->style_name && *m_face->style_name)
            text += std::string(text.empty() ? "" : " ") + m_face->style_name;
        return text;
    }

    // Draws the character into a width x height cell of blank bytes in the
    // layout; false when the font has no glyph for it.
    bool draw(char32_t character, const GlyphLayout &layout, int width, int height, std::string &bytes)
    {
        const FT_UInt index = FT_Get_Char_Index(m_face, character);
        if (index == 0)
            return false;
        // Unhinted: the monochrome hinting of some fonts' own instructions
        // (WenQuanYi Zen Hei's at 12 pixels) drops whole strokes.
        if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) != 0)
            return false;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap &bitmap = slot->bitmap;
        const int bitmapWidth = static_cast<int>(bitmap.width);
        // A strike is used as it is. An outline is centred in the cell by its
        // advance, not its ink, so that 。 and 【 keep their places in the
        // square the font drew them in.
        const int advance = static_cast<int>((slot->advance.x + 32) / 64);
        const int left = m_strike ? slot->bitmap_left : (width - advance) / 2 + slot->bitmap_left;
        const int top = m_baseline - slot->bitmap_top;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = top + row;
            if (y < 0 || y >= height)
                continue;
            const unsigned char *const line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int column = 0; column < bitmapWidth; ++column) {
                const int x = left + column;
                if (x < 0 || x >= width)
                    continue;
                const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (line[column / 8] >> (7 - column % 8) & 1) != 0
                                 : bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? line[column] >= 128
                                                                           : false;
                if (ink)
                    InkPixel(bytes, layout, width, height, x, y);
            }
        }
        return true;
    }

private:
    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char *buffer, unsigned long count)
    {
        if (count == 0) // a seek: 0 when it may be done
            return offset <= stream->size ? 0 : 1;
        const long got = ReadInputFileAt(static_cast<int>(stream->descriptor.value), static_cast<std::int64_t>(offset),
                                         reinterpret_cast<char *>(buffer), count);
        return got > 0 ? static_cast<unsigned long>(got) : 0;
    }

    std::string decompress()
    {
        // The gzip stream allocates through its source's memory.
        static FT_MemoryRec_ memory = {nullptr,
                                       [](FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); },
                                       [](FT_Memory, void *block) { std::free(block); },
                                       [](FT_Memory, long, long size, void *block) {
                                           return std::realloc(block, static_cast<std::size_t>(size));
                                       }};
        m_stream.memory = &memory;
        FT_StreamRec gzip = {};
        if (const FT_Error error = FT_Stream_OpenGzip(&gzip, &m_stream))
            return freeTypeError(error);
        unsigned char buffer[64 * 1024];
        for (;;) {
            const unsigned long got = gzip.read(&gzip, m_decompressed.size(), buffer, sizeof buffer);
            m_decompressed.append(reinterpret_cast<const char *>(buffer), got);
            if (got < sizeof buffer)
                break;
        }
        gzip.close(&gzip);
        if (m_decompressed.empty())
            return _("cannot read it: not gzip data FreeType can decompress");
        return {};
    }

    std::string setSize(int pixels)
    {
        // A strike of exactly the size asked is used as it is, in a bitmap
        // font or beside a scalable font's outlines.
        for (int i = 0; i < m_face->num_fixed_sizes; ++i) {
            const FT_Bitmap_Size &strike = m_face->available_sizes[i];
            if (strike.height == pixels || (strike.y_ppem + 32) / 64 == pixels) {
                m_strike = true;
                if (!FT_IS_SCALABLE(m_face)) {
                    if (const FT_Error error = FT_Select_Size(m_face, i))
                        return freeTypeError(error);
                    // The strike's own ascent, as its bitmaps were drawn.
                    m_baseline = static_cast<int>((m_face->size->metrics.ascender + 32) / 64);
                    return {};
                }
            }
        }
        if (!FT_IS_SCALABLE(m_face)) {
            // A strike answers to its pixels per em and to its height.
            std::vector<int> heights;
            for (int i = 0; i < m_face->num_fixed_sizes; ++i) {
                heights.push_back(static_cast<int>((m_face->available_sizes[i].y_ppem + 32) / 64));
                heights.push_back(m_face->available_sizes[i].height);
            }
            std::sort(heights.begin(), heights.end());
            heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
            std::string sizes;
            for (const int height : heights)
                sizes += (sizes.empty() ? "" : ", ") + std::to_string(height);
            return Format(_("a bitmap font without glyphs of %s pixels (its sizes: %s); give one of those to "
                            "--glyph-size"),
                          {std::to_string(pixels), sizes});
        }
        m_pixels = pixels;
        if (const FT_Error error = FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels)))
            return freeTypeError(error);
        // One baseline for the whole file: the face's line, from its ascender
        // to its descender, scaled to the cell. OpenType's typographic
        // metrics where the font has them (for CJK fonts the ideographic em
        // box), else the face's own.
        double ascender = m_face->ascender;
        double descender = m_face->descender;
        if (const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF && os2->sTypoAscender - os2->sTypoDescender > 0) {
            ascender = os2->sTypoAscender;
            descender = os2->sTypoDescender;
        }
        m_baseline = ascender - descender > 0
                         ? static_cast<int>(std::lround(pixels * ascender / (ascender - descender)))
                         : pixels;
        return {};
    }

    int m_descriptor = -1;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    FT_StreamRec m_stream = {};
    std::string m_decompressed; // a compressed font, whole
    bool m_strike = false;
    int m_baseline = 0; // rows from the cell's top
    int m_pixels = 0; // the size asked of an outline font
};

// The characters the font lacks, counted, the first few named.
class Missing
{
public:
    void add(char32_t character)
    {
        if (m_count++ < NamedMissing) {
            std::string text;
            AppendUtf8(text, character);
            m_named += ' ' + EscapedText(text) + ' ' + CodePointText(character);
        }
    }
    std::uint64_t count() const noexcept { return m_count; }
    // "12 of 7,445 characters are not in the font: ㄅ U+3105 …".
    std::string text(std::uint64_t of) const
    {
        // TRANSLATORS: "12 of 7,445 characters are not in the font: ㄅ U+3105 …".
        return Format(TranslatedPlural("%s of %s is not in the font:%s", "%s of %s are not in the font:%s", m_count),
                      {grouped(m_count), Format(TranslatedPlural("%s character", "%s characters", of), {grouped(of)}),
                       m_named + (m_count > NamedMissing ? " …" : "")});
    }

private:
    std::uint64_t m_count = 0;
    std::string m_named;
};

// Where the bytes go: a file written beside the name and renamed over it
// at the end, or standard output.
class Destination
{
public:
    Destination(const std::string &name, const ModeStreams &streams)
        : m_name(name)
        , m_streams(streams)
        , m_file([this](std::string_view bytes) { return WriteToFile(m_descriptor, bytes); })
    {
    }
    ~Destination()
    {
        if (m_descriptor >= 0) {
            CloseWrittenFile(m_descriptor);
            removeTemporary();
        }
    }

    bool toStandardOutput() const { return m_name == "-"; }

    // false, after saying why, when the file cannot be made.
    bool open()
    {
        if (toStandardOutput())
            return true;
        m_descriptor = CreateFileBeside(m_name, m_temporary);
        if (m_descriptor >= 0)
            return true;
        m_streams.report(QuotedName(m_name, ArgumentUtf8Rule),
                         Format(_("cannot write it: %s"), {ErrorText(-m_descriptor)}));
        return false;
    }

    Output &out() { return toStandardOutput() ? m_streams.out : m_file; }

    // Whether a write has failed so far (said once, and the half file gone).
    bool failed()
    {
        if (toStandardOutput()) {
            m_streams.checkOutput();
            return false;
        }
        if (!m_file.failed())
            return false;
        fail(m_file.error());
        return true;
    }

    // Puts the file in place; false, after saying why, when it cannot be.
    bool finish()
    {
        if (toStandardOutput())
            return true;
        if (!m_file.flush()) {
            fail(m_file.error());
            return false;
        }
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        int error = CloseWrittenFile(descriptor);
        if (error == 0 && !m_temporary.empty())
            error = RenameOverFile(m_temporary, m_name);
        if (error == 0)
            return true;
        removeTemporary();
        m_streams.report(QuotedName(m_name, ArgumentUtf8Rule), Format(_("cannot write it: %s"), {ErrorText(error)}));
        return false;
    }

private:
    void removeTemporary()
    {
        if (!m_temporary.empty())
            RemoveFile(m_temporary);
    }

    void fail(int error)
    {
        if (m_descriptor < 0)
            return;
        CloseWrittenFile(m_descriptor);
        m_descriptor = -1;
        removeTemporary();
        m_streams.report(QuotedName(m_name, ArgumentUtf8Rule), Format(_("cannot write it: %s"), {ErrorText(error)}));
    }

    std::string m_name;
    const ModeStreams &m_streams;
    int m_descriptor = -1;
    std::string m_temporary;
    Output m_file;
};

// "--scan=rows --bit-order=msb", and " --invert".
std::string layoutText(const GlyphLayout &layout)
{
    return "--scan=" + std::string(GlyphScanName(layout.scan)) + " --bit-order=" + (layout.lsbFirst ? "lsb" : "msb")
           + (layout.inverted ? " --invert" : "");
}

// The distinct GB 2312 characters of the texts (each code once, in code
// order); the others are said and counted.
std::vector<std::uint16_t> codesOf(const std::vector<std::string_view> &texts, const ModeStreams &streams, bool &ok)
{
    std::vector<bool> seen(10000);
    std::vector<std::uint16_t> codes;
    int index = 0;
    for (const std::string_view text : texts) {
        const std::string where = Format(_("argument %s"), {std::to_string(++index)});
        const auto *p = reinterpret_cast<const unsigned char *>(text.data());
        const auto *const end = p + text.size();
        while (p < end) {
            const Utf8Sequence sequence = ReadUtf8(p, end, ArgumentUtf8Rule);
            if (sequence.kind != Utf8Sequence::Character) {
                streams.report(where, _("invalid UTF-8: no character to draw"));
                ok = false;
            } else if (const std::uint16_t code = Gb2312Code(sequence.character); code == 0) {
                std::string character;
                AppendUtf8(character, sequence.character);
                streams.report(where, Format(_("%s is not in GB 2312: no HZK font has it"),
                                             {EscapedText(character) + ' ' + CodePointText(sequence.character)}));
                ok = false;
            } else if (!seen[code]) {
                seen[code] = true;
                codes.push_back(code);
            }
            p += sequence.length;
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

bool MakeFont(const FontMakerSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams)
{
    const std::string fontName = QuotedName(settings.font, ArgumentUtf8Rule);
    Font font;
    if (const std::string error = font.open(settings.font, settings.face, settings.glyphSize); !error.empty()) {
        streams.report(fontName, error);
        return false;
    }
    const int height = settings.glyphSize;
    const int width = settings.ascii ? std::max(1, height / 2) : height;
    if (settings.ascii)
        font.fitWidth(width);
    const GlyphLayout &layout = settings.layout;
    const int glyphBytes = GlyphByteCount(layout, width, height);
    bool ok = true;
    Missing missing;
    std::uint64_t characters = 0;

    Destination destination(settings.output.value_or("-"), streams);
    if (!destination.open())
        return false;
    Output &out = destination.out();
    std::string glyph;
    // A cell's glyph: in the standard's form, or in code page 936's where a
    // font has only that (U+2014 for 0110, U+00B7 for 0104).
    const auto drawCell = [&](int zone, int position) {
        const char32_t character = Gb2312Character(zone, position);
        const char32_t codePageForm = Gb2312CharacterOfCode(JoinCode(zone, position));
        ++characters;
        if (!font.draw(character, layout, width, height, glyph)
            && (codePageForm == character || !font.draw(codePageForm, layout, width, height, glyph)))
            missing.add(character);
    };

    if (settings.cArray) {
        const std::vector<std::uint16_t> codes = codesOf(texts, streams, ok);
        // C source, the same in every language.
        out.write("/* " + std::to_string(codes.size()) + (codes.size() == 1 ? " glyph" : " glyphs") + " of "
                  + std::to_string(width) + " x " + std::to_string(height) + " pixels drawn from "
                  + commentText(settings.font) + " (" + commentText(font.name())
                  + (settings.face > 0 ? ", face " + std::to_string(settings.face) : "") + ") by zonecode --make-font "
                  + layoutText(layout) + " */\n");
        std::string names;
        std::string codeList;
        for (const std::uint16_t code : codes) {
            const ZonePosition cell = SplitCode(code);
            const char32_t character = Gb2312Character(cell.zone, cell.position);
            glyph = BlankGlyph(layout, width, height);
            drawCell(cell.zone, cell.position);
            const std::int64_t offset = HzkOffset(cell.zone, cell.position, settings.firstZone, glyphBytes).value_or(0);
            out.write("\n");
            out.write(GlyphArray(glyph, layout, width, height, character, code, offset));
            char digits[8];
            const std::string codeText(digits, WriteZoneCode(digits, code, 4));
            if (!names.empty()) {
                names += ", ";
                codeList += ", ";
            }
            names += "glyph_";
            names += codeText;
            codeList += std::to_string(code);
            if (destination.failed())
                return false;
        }
        if (!codes.empty()) {
            const std::string count = std::to_string(codes.size());
            out.write(
                "\n/* The glyphs' 区位码 in ascending order, for a binary search: glyphs[i] is the\n"
                "   glyph of glyph_codes[i]. Declared extern first, so that C++ links them\n"
                "   from other files too. */\n"
                "extern const unsigned short glyph_codes["
                + count + "];\nconst unsigned short glyph_codes[" + count + "] = {" + codeList
                + "};\nextern const unsigned char *const glyphs[" + count + "];\nconst unsigned char *const glyphs["
                + count + "] = {" + names + "};\n");
        }
    } else {
        if (destination.toStandardOutput() && StandardOutputIsTerminal()) {
            streams.report({}, _("--make-font: the font is binary: not written to a terminal"));
            return false;
        }
        if (settings.ascii) {
            // The printable ASCII characters at their bytes; the controls,
            // DEL and the bytes above it stay blank.
            for (int byte = 0; byte < 256; ++byte) {
                glyph = BlankGlyph(layout, width, height);
                if (byte >= 0x20 && byte < 0x7F) {
                    ++characters;
                    if (!font.draw(static_cast<char32_t>(byte), layout, width, height, glyph))
                        missing.add(static_cast<char32_t>(byte));
                }
                out.write(glyph);
                if (destination.failed())
                    return false;
            }
        } else {
            for (int zone = settings.firstZone; zone <= ZoneCount; ++zone) {
                for (int position = 1; position <= ZoneCount; ++position) {
                    glyph = BlankGlyph(layout, width, height);
                    if (Gb2312Character(zone, position) != 0)
                        drawCell(zone, position);
                    out.write(glyph);
                }
                if (destination.failed())
                    return false;
            }
        }
    }
    if (!destination.finish())
        return false;
    if (!destination.toStandardOutput())
        streams.checkOutput();
    if (missing.count() > 0) {
        streams.report(fontName, missing.text(characters));
        ok = false;
    }
    return ok;
}
