/*
 * Runs the listing and the table. ListTexts builds one TextConversion for each argument, or one
 * for standard input when there are none, then feeds it and finishes it. An input's bytes go
 * through InputText, which hands UTF-8 on to the TextConverter, while an argument goes to the
 * converter directly. Each invalid sequence the converter finds comes back through the handler,
 * which maps it to its place in the input and reports it. finish then summarises how many there
 * were.
 */
#include "ListingMode.h"

#include "ListingRows.h"
#include "StandardStreams.h"
#include "TextConverter.h"

#include <utility>

namespace {

// "UTF-8", "GBK", "UTF-16": what the summary of an input names its invalid
// sequences by.
std::string_view problemsIn(InputEncoding encoding)
{
    const std::string_view name = InputEncodingName(encoding);
    // "UTF-16LE" and "UTF-16BE" both shorten to their six-character start "UTF-16"; every other
    // name passes whole.
    return name.substr(0, name.starts_with("UTF-16") ? 6 : name.size());
}

// Lists or tabulates the text of an argument, or of an input fed in chunks in
// its encoding; where names it in messages.
class TextConversion
{
public:
    // An argument, in UTF-8; none: what stands for a missing code.
    TextConversion(TextConverter::Form form, std::string where, const std::optional<std::string> &none, bool fourDigits,
                   const ModeStreams &streams)
        : m_streams(streams)
        , m_where(std::move(where))
        , m_converter(streams.out, form, TextConverter::Source::Argument, handler(nullptr), ArgumentUtf8Rule)
    {
        if (none)
            m_converter.setNoCodeText(*none);
        m_converter.setFourDigits(fourDigits);
    }

    // An input, in the encoding asked (or its byte-order mark's).
    TextConversion(TextConverter::Form form, InputEncoding encoding, std::string where,
                   const std::optional<std::string> &none, bool fourDigits, const ModeStreams &streams)
        : m_streams(streams)
        , m_where(std::move(where))
        , m_input(std::in_place, encoding, [this](std::string_view utf8) { m_converter.feed(utf8); })
        , m_converter(streams.out, form, TextConverter::Source::Lines, handler(&*m_input))
    {
        PrepareInput(*m_input, m_where, true, m_streams);
        if (none)
            m_converter.setNoCodeText(*none);
        m_converter.setFourDigits(fourDigits);
    }

    void feed(std::string_view chunk)
    {
        if (m_input)
            m_input->feed(chunk);
        else
            m_converter.feed(chunk);
        m_streams.checkOutput();
    }

    // Returns false when the input held a sequence that is no character.
    bool finish()
    {
        // The input finishes first, so that what a cut sequence left reaches the converter before
        // the converter finishes.
        if (m_input)
            m_input->finish();
        m_converter.finish();
        // An argument is read as UTF-8, so its problems are named as UTF-8 ones.
        const InputEncoding encoding = m_input ? m_input->encoding() : InputEncoding::Utf8;
        m_problems.summarise(m_streams, m_where, "%s invalid %s sequence in all", "%s invalid %s sequences in all",
                             problemsIn(encoding));
        if (m_problems.count() > 0 && m_input)
            HintGbk(m_where, *m_input, m_streams);
        return m_problems.count() == 0;
    }

private:
    TextConverter::ProblemHandler handler(InputText *input)
    {
        const bool lines = input != nullptr;
        return [this, input, lines](const TextProblem &found) {
            // original is called for every problem found, before next() can stop the report,
            // because InputText expects one call for each problem, in order.
            const TextProblem problem = input ? input->original(found) : found;
            if (!m_problems.next())
                return;
            std::string where = m_where;
            if (lines)
                where = Format(_("%s, line %s"), {where, std::to_string(problem.place.line)});
            m_streams.report(Format(_("%s, byte %s"), {where, std::to_string(problem.place.byte)}),
                             Format(_("%s, listed as U+FFFD"), {TextProblemMessage(problem)}));
        };
    }

    const ModeStreams &m_streams;
    std::string m_where;
    Refusals m_problems;
    std::optional<InputText> m_input;
    TextConverter m_converter;
};

} // namespace

bool ListTexts(const ListingSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams)
{
    if (settings.table)
        WriteHeader(TableHeader, texts.empty(), streams);
    bool ok = true;
    int index = 0;
    for (const std::string_view text : texts) {
        TextConversion conversion(settings.table ? TextConverter::Form::Table : TextConverter::Form::Listing,
                                  Format(_("argument %s"), {std::to_string(++index)}), settings.none,
                                  settings.fourDigits, streams);
        conversion.feed(text);
        // finish stands before the &&, so every argument is finished and summarised even after an
        // earlier one failed.
        ok = conversion.finish() && ok;
        // Each argument is one line of the listing.
        if (!settings.table)
            streams.out.endLine();
    }
    if (texts.empty()) {
        TextConversion conversion(settings.table ? TextConverter::Form::Table : TextConverter::Form::Listing,
                                  settings.inputEncoding, InputName(StandardInput), settings.none, settings.fourDigits,
                                  streams);
        ok = ReadInput(
            StandardInput, [&](std::string_view chunk) { conversion.feed(chunk); }, streams);
        // Likewise, finish runs even when reading standard input failed.
        ok = conversion.finish() && ok;
    }
    return ok;
}
