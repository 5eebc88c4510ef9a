#include "ReverseMode.h"

#include "CodeLines.h"
#include "EscapedText.h"
#include "Gb2312.h"
#include "IntegerSyntax.h"
#include "ListingRows.h"
#include "StandardStreams.h"
#include "TextConverter.h"

#include <optional>
#include <string>

namespace {

// Turns codes into characters, one output line (or table row) per code.
class CodeConversion
{
public:
    CodeConversion(TextConverter::Form form, const ModeStreams &streams)
        : m_streams(streams)
        , m_form(form)
    {
    }

    // One code: as typed (or the beginning of a line), all of it read as a
    // number, and how its line ended; rule: how its UTF-8 is read where it
    // is echoed.
    void convert(std::string_view where, std::string_view typed, const IntegerScanner &number,
                 CodeLines::End end = CodeLines::End::Line, Utf8Rule rule = Utf8Rule::Strict)
    {
        m_rule = rule;
        const char16_t character = characterOf(where, typed, number, end);
        if (character == 0 && m_form == TextConverter::Form::Table)
            WriteRefusedRow(m_streams.out, typed, rule);
        else if (character == 0)
            m_streams.out.endLine();
        else if (m_form == TextConverter::Form::Table)
            WriteTableRow(m_streams.out, character);
        else
            WriteCharacterLine(m_streams.out, character);
        m_streams.checkOutput();
    }

    // Returns false when a code was refused.
    bool finish(std::string_view where) const
    {
        m_refused.summarise(m_streams, where, "%s code refused in all", "%s codes refused in all");
        return m_refused.count() == 0;
    }

private:
    char16_t characterOf(std::string_view where, std::string_view typed, const IntegerScanner &scanned,
                         CodeLines::End end)
    {
        const auto refuse = [&](const auto &why) {
            if (m_refused.next())
                m_streams.report(where, why());
            return char16_t(0);
        };
        if (end == CodeLines::End::TooLong)
            return refuse([] { return std::string(_("too long for a code")); });
        // A cut code could be another one: 54 of 5448.
        if (end == CodeLines::End::Cut)
            return refuse([] { return std::string(_("cut short by the failed read, not read as a code")); });
        if (typed.empty())
            return refuse([] { return std::string(_("empty, not a code")); });
        const std::optional<std::int32_t> number = scanned.value();
        // A number too large for the window's integers is out of range like
        // any other number that is no code.
        if (!number && !scanned.isNumberText())
            return refuse(
                [&] { return Format(_("'%s' is not a number"), {EscapedText(typed, EchoedCharacters, m_rule)}); });
        // No reduction modulo 65536 and no empty cell: a script must not get a
        // character for a code that no GB 2312 table has. The character is
        // code page 936's form, as the window gives it.
        const char16_t character = number ? Gb2312CharacterOfCode(*number) : 0;
        if (character == 0)
            return refuse(
                [&] { return Format(_("%s is not a GB 2312 code"), {EscapedText(typed, EchoedCharacters, m_rule)}); });
        return character;
    }

    const ModeStreams &m_streams;
    TextConverter::Form m_form;
    Utf8Rule m_rule = Utf8Rule::Strict;
    Refusals m_refused;
};

} // namespace

bool ReverseCodes(bool table, InputEncoding encoding, const std::vector<std::string_view> &codes,
                  const ModeStreams &streams)
{
    if (table)
        WriteHeader(TableHeader, codes.empty(), streams);
    CodeConversion conversion(table ? TextConverter::Form::Table : TextConverter::Form::Listing, streams);
    int index = 0;
    for (const std::string_view code : codes)
        conversion.convert(Format(_("argument %s"), {std::to_string(++index)}), code, ScanInteger(code),
                           CodeLines::End::Line, ArgumentUtf8Rule);
    bool read = true;
    if (codes.empty()) {
        read = ReadLines(
            encoding,
            [&](const std::string &place, const CodeLines::Line &line) {
                conversion.convert(place, line.text, line.number, line.end);
                // A line refused unread answers at once, however long it goes on.
                if (line.end == CodeLines::End::TooLong) {
                    streams.out.flush();
                    streams.checkOutput();
                }
            },
            streams);
    }
    return conversion.finish(codes.empty() ? InputName(StandardInput) : _("arguments")) && read;
}
