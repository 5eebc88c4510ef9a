/*
 * Holds what the modes share for reading and reporting: naming inputs, reading an input in chunks,
 * reading standard input line by line, writing a table's header, and announcing an encoding
 * decision. ReadLines chains these: ReadInput's chunks go to InputText, which decodes them into
 * CodeLines, which hands out placed lines. PrepareInput is called before feeding, so its report
 * comes before any of the input's output.
 */
#include "ModeStreams.h"

#include "StandardStreams.h"

std::string InputName(const Input &input)
{
    // Translated only when both descriptor and name match, so a file with that name stays as it
    // is.
    return input.descriptor == 0 && input.name == StandardInput.name ? _(StandardInput.name.c_str()) : input.name;
}

void Refusals::summarise(const ModeStreams &streams, std::string_view where, const char *singular, const char *plural,
                         std::string_view detail) const
{
    // Nothing is said while five or fewer were counted, since each was named; at 8 the message
    // gets "8" and detail.
    if (onlyCounted())
        streams.report(where, Format(TranslatedPlural(singular, plural, m_count), {std::to_string(m_count), detail}));
}

bool ReadInput(const Input &input, const std::function<void(std::string_view chunk)> &take, const ModeStreams &streams)
{
    if (input.descriptor == 0 && StandardInputIsTerminal())
        streams.report({}, Format(_("reading standard input, a line at a time; end it with %s"), {_(EndOfInputKeys)}));
    // One buffer serves every call: a chunk handed to take lasts only until take returns.
    static char buffer[256 * 1024];
    for (;;) {
        const long got = input.descriptor == 0 ? ReadStandardInput(buffer, sizeof buffer)
                                               : ReadInputFile(input.descriptor, buffer, sizeof buffer);
        if (got < 0) {
            // A failed read returns the error number negated.
            const std::string error = ErrorText(static_cast<int>(-got));
            if (input.descriptor == 0)
                streams.report({}, Format(_("cannot read standard input: %s"), {error}));
            else
                streams.report(input.name, Format(_("cannot read it: %s"), {error}));
            return false;
        }
        if (got == 0)
            return true;
        take(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

bool ReadLines(InputEncoding encoding, const PlacedLine &take, const ModeStreams &streams, std::size_t kept)
{
    std::uint64_t number = 0;
    CodeLines lines(
        [&](const CodeLines::Line &line) {
            // Numbered from 1, as the increment comes before use.
            take(Format(_("%s, line %s"), {InputName(StandardInput), std::to_string(++number)}), line);
        },
        LongestCodeLine, kept);
    InputText input(
        encoding, [&](std::string_view utf8) { lines.feed(utf8); }, InputText::Invalid::Replaced);
    PrepareInput(input, InputName(StandardInput), true, streams);
    const bool read = ReadInput(
        StandardInput,
        [&](std::string_view chunk) {
            input.feed(chunk);
            // Skipping writes nothing, so it would not notice a reader that has
            // gone: an endless line would be read for ever.
            if (lines.skipping()) {
                if (const int error = ProbeStandardOutput()) {
                    streams.out.fail(error);
                    streams.checkOutput();
                }
            }
        },
        streams);
    input.finish();
    lines.finish(read);
    return read;
}

void WriteHeader(std::string_view header, bool beforeReading, const ModeStreams &streams)
{
    streams.out.write(header);
    if (beforeReading) {
        // Flushing and then checking ends the program at once when the reader has already gone.
        streams.out.flush();
        streams.checkOutput();
    }
}

bool Readable(const Input &input, const ModeStreams &streams)
{
    if (!InputIsOutputFile(input.descriptor))
        return true;
    streams.report({}, Format(_("%s is the output file"), {InputName(input)}));
    return false;
}

void PrepareInput(InputText &input, const std::string &where, bool standardInput, const ModeStreams &streams)
{
    // Only standard input waits on its first line; a file is decided on its first block.
    if (standardInput && streams.decideOnFirstLine)
        input.decideOnFirstLine();
    // where and report are copied into the callback, which may run after this returns.
    input.onDecided([where, report = streams.report](InputEncoding encoding) {
        if (encoding == InputEncoding::Gbk)
            report(where, _("not UTF-8: read as GBK (code page 936)"));
        else if (encoding == InputEncoding::Utf16LE || encoding == InputEncoding::Utf16BE)
            report(where, Format(_("no byte-order mark: read as %s"), {InputEncodingName(encoding)}));
    });
}

void HintGbk(std::string_view where, const InputText &input, const ModeStreams &streams)
{
    // Only an input read as UTF-8 without a byte-order mark gets the hint, and only when its bytes
    // make GBK sense.
    if (input.encoding() == InputEncoding::Utf8 && !input.hasByteOrderMark() && input.readsAsGbk())
        streams.report(where, _("not UTF-8, but it reads as GBK: try --input-encoding=gbk"));
}

std::string Counted(std::uint64_t count, const char *singular, const char *plural)
{
    return Format(TranslatedPlural(singular, plural, count), {std::to_string(count)});
}
