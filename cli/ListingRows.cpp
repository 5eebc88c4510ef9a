#include "ListingRows.h"

#include "EscapedText.h"
#include "HexText.h"

namespace {

// The marker in UTF-8, three bytes.
struct Utf8Marker
{
    char bytes[4] = {};
    std::size_t size = 0;
};
constexpr Utf8Marker Marker = [] {
    Utf8Marker marker;
    marker.size = static_cast<std::size_t>(WriteUtf8(marker.bytes, NoCodeMarker) - marker.bytes);
    return marker;
}();

char *writeText(char *out, const char *text, std::size_t size)
{
    std::memcpy(out, text, size);
    return out + size;
}

// The character as written in the output: its own UTF-8, or U+FFFD for an
// ill-formed sequence (source is null then).
char *writeCharacter(char *out, char32_t character, const unsigned char *source, std::size_t length)
{
    if (source)
        return writeText(out, reinterpret_cast<const char *>(source), length);
    return WriteUtf8(out, character);
}

// digits: how many the code has at least, 1 for the window's 102, 4 for 0102.
constexpr ListingSuffixes buildSuffixes(int digits)
{
    ListingSuffixes suffixes{};
    suffixes[0] = {{'(', Marker.bytes[0], Marker.bytes[1], Marker.bytes[2], ')'}, Marker.size + 2};
    for (unsigned code = 1; code < suffixes.size(); ++code) {
        ListingSuffix &suffix = suffixes[code];
        suffix.bytes[0] = '(';
        char *end = WriteZoneCode(suffix.bytes + 1, code, digits);
        *end++ = ')';
        suffix.size = static_cast<std::size_t>(end - suffix.bytes);
    }
    return suffixes;
}

// Writes the code point column, CodePointText's "U+4E2D", at out; returns
// the end. The text of each BMP character is kept once made: the table
// writes one per character, and making a string for each row would double
// the table's time.
char *writeCodePoint(char *out, char32_t character)
{
    struct Made
    {
        char text[7];
        unsigned char size; // 0 until made
    };
    static std::array<Made, 0x10000> made{};
    if (character > 0xFFFF) {
        const std::string text = CodePointText(character);
        return writeText(out, text.data(), text.size());
    }
    Made &kept = made[character];
    if (kept.size == 0) [[unlikely]] {
        const std::string text = CodePointText(character);
        std::memcpy(kept.text, text.data(), text.size());
        kept.size = static_cast<unsigned char>(text.size());
    }
    return writeText(out, kept.text, kept.size);
}

} // namespace

constinit const ListingSuffixes WindowSuffixes = buildSuffixes(1);
constinit const ListingSuffixes FourDigitSuffixes = buildSuffixes(4);

[[gnu::noinline]] void WriteNoneSuffix(Output &out, char *p, const std::string &none)
{
    out.commit(p);
    out.put('(');
    out.write(none);
    out.put(')');
}

[[gnu::noinline, gnu::cold]] void WriteEscapedEntry(Output &out, char32_t character, ListingStyle style)
{
    char bytes[4];
    const std::size_t length = static_cast<std::size_t>(WriteUtf8(bytes, character) - bytes);
    out.write(EscapedText(std::string_view(bytes, length)));
    WriteListingSuffix(out, out.reserve(16), 0, style);
}

void WriteTableRow(Output &out, char32_t character, const unsigned char *source, std::size_t length, ListingStyle style)
{
    const std::string *const none = style.none;
    char *p = out.reserve(48);
    // The code point column names a character that would break the row.
    if (!BreaksTextRow(character))
        p = writeCharacter(p, character, source, length);
    *p++ = '\t';
    p = writeCodePoint(p, character);
    *p++ = '\t';
    if (const unsigned code = Gb2312Code(character)) {
        p = WriteZoneCode(p, code, 4);
        const ZonePosition cell = SplitCode(code);
        for (const unsigned form : {NationalCode(cell.zone, cell.position), InternalCode(cell.zone, cell.position)}) {
            *p++ = '\t';
            p = WriteHex(p, form, 4);
        }
    } else if (none) {
        out.commit(p);
        out.write(*none);
        p = writeText(out.reserve(3), "\t\t", 2);
    } else {
        p = writeText(p, Marker.bytes, Marker.size);
        p = writeText(p, "\t\t", 2);
    }
    *p++ = '\n';
    out.commit(p);
    out.lineDone();
}

void WriteCharacterLine(Output &out, char32_t character)
{
    out.commit(WriteUtf8(out.reserve(4), character));
    out.endLine();
}

void WriteTableRow(Output &out, char32_t character)
{
    WriteTableRow(out, character, nullptr, 0, ListingStyle());
}

void WriteRefusedRow(Output &out, std::string_view typed, Utf8Rule rule)
{
    out.write("\t\t");
    out.write(EscapedText(typed, EchoedCharacters, rule));
    out.write("\t\t");
    out.endLine();
}
