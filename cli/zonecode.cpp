// zonecode: the window's conversion on the command line, for whole files and
// scripts. Lists characters with their GB 2312 zone-position codes, as a
// listing or a table, or turns codes back into characters. Standard C++ and
// the system's streams only (StandardStreams.h): no Qt, nothing that opens a
// descriptor of its own or reads the arguments before this file does.
//
// Exit status: 0 when everything converted, 1 when a code was refused, input
// was not UTF-8 or reading or writing failed, 2 for a usage error.

#include "Gb2312.h"
#include "HexText.h"
#include "IntegerSyntax.h"
#include "StandardStreams.h"
#include "ZoneCodeStream.h"

#include <getopt.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Program = "zonecode";
// Messages of one kind named before the rest are only counted.
constexpr std::uint64_t NamedMessages = 5;
// A line of --reverse input longer than this cannot be kept to be read as a
// code; the listing has no such limit.
constexpr std::size_t LongestCodeLine = 1 << 20;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view HelpText =
    "Usage: zonecode [-t] [text...]\n"
    "       zonecode -r [-t] [code...]\n"
    "Lists characters with their GB 2312 zone-position codes (区位码), or turns\n"
    "codes back into characters. Texts come from the arguments, one output line\n"
    "each, or, without arguments, from standard input as UTF-8, line for line;\n"
    "a byte-order mark at the very start of standard input is skipped.\n"
    "\n"
    "Listing: each character followed by its code in parentheses, 中(5448)国(2590).\n"
    "A code is given only for the 7,445 characters of GB 2312; any other\n"
    "character (ASCII, GBK-only characters such as 镕 or ɑ, characters outside\n"
    "the BMP) gets 无 (\"none\"). Invalid UTF-8 is listed as U+FFFD with 无.\n"
    "\n"
    "Table (-t, --table): a header line, then one tab-separated row per character:\n"
    "  字符    the character, or empty where it would break a reader of the\n"
    "          table: a control character (tab, CR, U+0085 among them), the\n"
    "          double quote \", U+2028 and U+2029\n"
    "  码位    its Unicode code point, U+4E2D\n"
    "  区位码  the zone-position code as four digits, 5448, or 无\n"
    "  国标码  the GB 2312 code: zone and position + 0x20, in hexadecimal, 5650\n"
    "  机内码  the EUC-CN bytes: zone and position + 0xA0, in hexadecimal, D6D0\n"
    "The last two are empty for a character without a code.\n"
    "\n"
    "Reverse (-r, --reverse): one output line per code, its character, or an\n"
    "empty line for a refused code (an empty table row with -t). Codes are read\n"
    "as the window reads them (leading spaces, a sign, $641 or 0x641 for\n"
    "hexadecimal); a code that is empty, not a number or not a GB 2312\n"
    "character's is refused on standard error. Negative codes go after --.\n"
    "\n"
    "Messages go to standard error as \"zonecode: <where>: <what>\", where naming\n"
    "the argument or the line (and byte) of standard input. The first five\n"
    "invalid UTF-8 sequences of an input, or the first five refused codes, are\n"
    "named; then one line gives how many there were in all.\n"
    "\n"
    "Options:\n"
    "  -t, --table    write a table instead of a listing\n"
    "  -r, --reverse  turn codes into characters\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when everything converted (无 is an answer), 1 when a code\n"
    "was refused, the input was not valid UTF-8, or reading or writing failed,\n"
    "2 for a usage error.\n";

void report(std::string_view where, std::string_view what)
{
    std::string message;
    message.append(Program).append(": ");
    if (!where.empty())
        message.append(where).append(": ");
    message.append(what).append("\n");
    // Nothing better to do when standard error itself fails.
    static_cast<void>(WriteStandardError(message));
}

// Standard output; the first write that fails ends the program.
Output out([](std::string_view bytes) { return WriteStandardOutput(bytes); });

[[noreturn]] void writeFailed()
{
    report({}, "cannot write the output: " + ErrorText(out.error()));
    std::exit(EXIT_FAILURE);
}

void checkOutput()
{
    if (out.failed())
        writeFailed();
}

// Names the first few problems of one kind, then counts the rest.
class Reporter
{
public:
    explicit Reporter(std::string what)
        : m_what(std::move(what))
    {
    }

    void operator()(std::string_view where, std::string_view what)
    {
        if (++m_count <= NamedMessages)
            report(where, what);
    }

    // "<where>: <count> <what> in all", when some were only counted.
    void summarise(std::string_view where) const
    {
        if (m_count > NamedMessages)
            report(where, std::to_string(m_count) + ' ' + m_what + " in all");
    }

    std::uint64_t count() const noexcept { return m_count; }

private:
    std::string m_what;
    std::uint64_t m_count = 0;
};

std::string hexBytes(std::string_view bytes)
{
    std::string hex;
    for (const char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += HexText(static_cast<unsigned char>(c), 2, HexCase::Lower);
    }
    return hex;
}

// Lists or tabulates one input fed in chunks; where names it in messages.
class TextConversion
{
public:
    TextConversion(Utf8Converter::Form form, std::string where)
        : m_where(std::move(where))
        , m_converter(out, form, [this](std::uint64_t line, std::uint64_t byte, std::string_view bytes) {
            m_invalid(m_where + ", line " + std::to_string(line) + ", byte " + std::to_string(byte),
                      "invalid UTF-8 (" + hexBytes(bytes) + "), listed as U+FFFD");
        })
    {
    }

    void feed(std::string_view chunk)
    {
        m_converter.feed(chunk);
        checkOutput();
    }

    // Returns false when the input held invalid UTF-8.
    bool finish()
    {
        m_converter.finish();
        checkOutput();
        m_invalid.summarise(m_where);
        return m_invalid.count() == 0;
    }

private:
    std::string m_where;
    Reporter m_invalid{"invalid UTF-8 sequences"};
    Utf8Converter m_converter;
};

// Turns codes into characters, one output line per code.
class CodeConversion
{
public:
    explicit CodeConversion(Utf8Converter::Form form)
        : m_form(form)
    {
    }

    // One code as typed; too long: the text was cut, it is refused.
    void convert(std::string_view where, std::string_view typed, bool tooLong = false)
    {
        const char16_t character = characterOf(where, typed, tooLong);
        if (character == 0)
            out.put('\n');
        else if (m_form == Utf8Converter::Form::Table)
            WriteTableRow(out, character);
        else
            WriteCharacterLine(out, character);
        checkOutput();
    }

    // Returns false when a code was refused.
    bool finish(std::string_view where) const
    {
        m_refused.summarise(where);
        return m_refused.count() == 0;
    }

private:
    char16_t characterOf(std::string_view where, std::string_view typed, bool tooLong)
    {
        if (tooLong) {
            m_refused(where, "too long for a code");
            return 0;
        }
        if (typed.empty()) {
            m_refused(where, "empty, not a code");
            return 0;
        }
        const std::optional<std::int32_t> number = ParseInteger(typed);
        if (!number) {
            m_refused(where, '\'' + EscapedText(typed) + "' is not a number");
            return 0;
        }
        // No reduction modulo 65536 and no empty cell: a script must not get a
        // character for a code that no GB 2312 table has. The character is
        // code page 936's form, as the window gives it.
        const char16_t character = Gb2312CharacterOfCode(*number);
        if (character == 0)
            m_refused(where, EscapedText(typed) + " is not a GB 2312 code");
        return character;
    }

    Utf8Converter::Form m_form;
    Reporter m_refused{"codes refused"};
};

// Reads standard input to its end, a chunk at a time, skipping a byte-order
// mark at its very start. Returns false (after saying why) when reading fails.
template <class Take>
bool readStandardInput(Take take)
{
    static char buffer[256 * 1024];
    std::size_t start = 0; // bytes held back while they may begin the mark
    bool atStart = true;
    for (;;) {
        const long got = ReadStandardInput(buffer + start, sizeof buffer - start);
        if (got < 0) {
            report({}, "cannot read standard input: " + ErrorText(static_cast<int>(-got)));
            return false;
        }
        std::string_view chunk(buffer, start + static_cast<std::size_t>(got));
        if (atStart && got > 0) {
            if (chunk.size() < ByteOrderMark.size() && ByteOrderMark.starts_with(chunk)) {
                start = chunk.size();
                continue;
            }
            atStart = false;
            start = 0;
            if (chunk.starts_with(ByteOrderMark))
                chunk.remove_prefix(ByteOrderMark.size());
        }
        if (!chunk.empty())
            take(chunk);
        if (got == 0)
            return true;
    }
}

// --reverse on standard input: one code per line.
bool reverseStandardInput(CodeConversion &codes)
{
    std::string line;
    bool tooLong = false;
    std::uint64_t lineNumber = 0;
    const auto endLine = [&] {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        codes.convert("standard input, line " + std::to_string(lineNumber), line, tooLong);
        line.clear();
        tooLong = false;
    };
    const bool read = readStandardInput([&](std::string_view chunk) {
        while (!chunk.empty()) {
            const std::size_t newline = chunk.find('\n');
            const std::string_view part = chunk.substr(0, newline);
            if (!tooLong && line.size() + part.size() <= LongestCodeLine)
                line += part;
            else
                tooLong = true;
            if (newline == std::string_view::npos)
                break;
            endLine();
            chunk.remove_prefix(newline + 1);
        }
    });
    if (!line.empty() || tooLong)
        endLine();
    return read;
}

int usageError(std::string_view what)
{
    report({}, what);
    report({}, "try 'zonecode --help'");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> arguments = PrepareStandardStreams(argc, argv);
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int count = static_cast<int>(arguments.size());
    char **const args = pointers.data();

    static const option Options[] = {
        {"table", no_argument, nullptr, 't'},
        {"reverse", no_argument, nullptr, 'r'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    auto form = Utf8Converter::Form::Listing;
    bool reverse = false;
    opterr = 0; // the messages below, in the program's form
    for (;;) {
        const int option = getopt_long(count, args, "trhV", Options, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 't': form = Utf8Converter::Form::Table; break;
        case 'r': reverse = true; break;
        case 'h':
            out.write(HelpText);
            if (!out.flush())
                writeFailed();
            return EXIT_SUCCESS;
        case 'V':
            out.write(std::string("zonecode ") + TORVELUND_VERSION_TEXT + '\n');
            if (!out.flush())
                writeFailed();
            return EXIT_SUCCESS;
        default:
            // An unknown letter, or a long option that is unknown (optopt 0)
            // or given a value, which getopt_long has stepped past.
            if (optopt != 0 && !std::strchr("trhV", optopt))
                return usageError("invalid option '-" + EscapedText(std::string(1, static_cast<char>(optopt))) + "'");
            return usageError("invalid option '" + EscapedText(args[optind - 1]) + "'");
        }
    }
    const std::vector<std::string_view> texts(args + optind, args + count);

    bool ok = true;
    if (form == Utf8Converter::Form::Table)
        out.write(TableHeader);

    if (reverse) {
        CodeConversion codes(form);
        int index = 0;
        for (const std::string_view code : texts)
            codes.convert("argument " + std::to_string(++index), code);
        if (texts.empty())
            ok = reverseStandardInput(codes);
        ok = codes.finish(texts.empty() ? "standard input" : "arguments") && ok;
    } else if (!texts.empty()) {
        int index = 0;
        for (const std::string_view text : texts) {
            TextConversion conversion(form, "argument " + std::to_string(++index));
            conversion.feed(text);
            ok = conversion.finish() && ok;
            // An empty argument is an empty line of the listing.
            if (text.empty() && form == Utf8Converter::Form::Listing)
                out.put('\n');
        }
    } else {
        TextConversion conversion(form, "standard input");
        ok = readStandardInput([&](std::string_view chunk) { conversion.feed(chunk); });
        ok = conversion.finish() && ok;
    }

    if (!out.flush())
        writeFailed();
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
