// zonecode: the window's conversion on the command line, for whole files and
// scripts. Lists characters with their GB 2312 zone-position codes, as a
// listing or a table, or turns codes back into characters. Exit status: 0
// when everything converted, 1 when a code was refused or input was not
// UTF-8, 2 for a usage error.

#include "Gb2312.h"
#include "ZoneCode.h"
#include "ZoneCodeStream.h"
#include "exceptions.h"
#include "intparse.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int ReportedInvalid = 5;
// A line of --reverse input longer than this cannot be kept to be read as a
// code; the listing has no such limit.
constexpr std::size_t LongestCodeLine = 1 << 20;

const char HelpDescription[] =
    "Lists characters with their GB 2312 zone-position codes (区位码), or turns\n"
    "codes back into characters. Texts come from the arguments, one output line\n"
    "each, or, without arguments, from standard input as UTF-8, line for line.\n"
    "\n"
    "Listing: each character followed by its code in parentheses, 中(5448)国(2590).\n"
    "A code is given only for the 7,445 characters of GB 2312; any other\n"
    "character (ASCII, GBK-only characters such as 镕 or ɑ, characters outside\n"
    "the BMP) gets 无 (\"none\"). Invalid UTF-8 is listed as U+FFFD with 无.\n"
    "\n"
    "Table (--table): a header line, then one tab-separated row per character:\n"
    "  字符    the character (empty for a control character)\n"
    "  码位    its Unicode code point, U+4E2D\n"
    "  区位码  the zone-position code as four digits, 5448, or 无\n"
    "  国标码  the GB 2312 code: zone and position + 0x20, in hexadecimal, 5650\n"
    "  机内码  the EUC-CN bytes: zone and position + 0xA0, in hexadecimal, D6D0\n"
    "The last two are empty for a character without a code.\n"
    "\n"
    "Reverse (--reverse): one character per code, one per line. Codes are read\n"
    "as the window reads them (leading spaces, a sign, $641 or 0x641 for\n"
    "hexadecimal); a code that is not a GB 2312 character's is refused on\n"
    "standard error. Negative codes go after --.\n"
    "\n"
    "Exit status: 0 when everything converted (无 is an answer), 1 when a code\n"
    "was refused or the input was not valid UTF-8, 2 for a usage error.";

void report(const QString &message)
{
    const QByteArray text = "zonecode: " + message.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
}

// Reports the first few ill-formed sequences of one input, then counts the rest.
class InvalidReporter
{
public:
    explicit InvalidReporter(QString where)
        : m_where(std::move(where))
    {
    }

    void operator()(std::uint64_t line, std::uint64_t byte, QByteArrayView bytes)
    {
        if (++m_count > ReportedInvalid)
            return;
        report(u"%1, line %2, byte %3: invalid UTF-8 (%4), listed as U+FFFD"_s.arg(m_where).arg(line).arg(byte).arg(
            QString::fromLatin1(bytes.toByteArray().toHex(' '))));
    }

    void summarise() const
    {
        if (m_count > ReportedInvalid)
            report(u"%1: %2 invalid UTF-8 sequences in all"_s.arg(m_where).arg(m_count));
    }

private:
    QString m_where;
    std::uint64_t m_count = 0;
};

bool readAll(int fd, const std::function<void(QByteArrayView)> &chunk)
{
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            report(u"cannot read standard input: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        if (got == 0)
            return true;
        chunk(QByteArrayView(buffer.data(), got));
    }
}

// Lists (or tabulates) one text or a stream; returns false on invalid input.
bool convertText(Output &out, Utf8Converter::Form form, const QString &where, QByteArrayView text)
{
    InvalidReporter reporter(where);
    Utf8Converter converter(out, form, std::ref(reporter));
    converter.feed(text);
    converter.finish();
    reporter.summarise();
    return converter.invalidSequences() == 0;
}

// One code to its character, or a message; returns false when refused.
bool reverseOne(Output &out, Utf8Converter::Form form, QByteArrayView typed)
{
    const QString text = QString::fromUtf8(typed);
    const std::optional<qint32> number = TryStrToInt(text);
    if (!number) {
        // The window's own message for the same input.
        try {
            StrToInt(text);
        } catch (const EConvertError &error) {
            report(error.Message());
        }
        return false;
    }
    const qint32 code = *number;
    // No reduction modulo 65536 and no empty cell: a script must not get a
    // character for a code that no GB 2312 table has.
    if (code < 101 || code > 9494 || Gb2312Character(code / 100, code % 100) == 0) {
        report(u"%1 is not a GB 2312 code"_s.arg(text));
        return false;
    }
    // The character as the window gives it (code page 936's form).
    const QString character = ZoneCodeToChar(static_cast<quint16>(code));
    const char32_t unit = character.size() == 1 ? character.at(0).unicode() : 0xFFFD;
    if (form == Utf8Converter::Form::Table) {
        WriteTableRow(out, unit);
    } else {
        out.write(character.toUtf8());
        out.put('\n');
    }
    return true;
}

// The positional arguments as the bytes the shell passed: the parser sees
// them decoded, which would hide invalid UTF-8. None of zonecode's options
// takes a value, so every argument that is not an option is positional.
std::vector<QByteArrayView> rawPositionals(int argc, char *argv[], qsizetype expected)
{
    std::vector<QByteArrayView> found;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (optionsEnded || !argument.startsWith('-') || argument == "-") {
            found.push_back(argument);
        }
    }
    if (static_cast<qsizetype>(found.size()) != expected)
        found.clear();
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(u"zonecode"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVELUND_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(HelpDescription));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption tableOption(u"table"_s, u"Write a table instead of a listing."_s);
    const QCommandLineOption reverseOption(u"reverse"_s, u"Turn codes into characters."_s);
    parser.addOption(tableOption);
    parser.addOption(reverseOption);
    parser.addPositionalArgument(u"text"_s, u"Texts to list, or codes with --reverse."_s, u"[text...]"_s);

    if (!parser.parse(QCoreApplication::arguments())) {
        report(parser.errorText());
        report(u"try 'zonecode --help'"_s);
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("zonecode %s\n", TORVELUND_VERSION_TEXT);
        return 0;
    }

    const auto form = parser.isSet(tableOption) ? Utf8Converter::Form::Table : Utf8Converter::Form::Listing;
    const bool reverse = parser.isSet(reverseOption);
    const QStringList positionals = parser.positionalArguments();
    std::vector<QByteArrayView> texts = rawPositionals(argc, argv, positionals.size());
    std::vector<QByteArray> decodedTexts;
    if (texts.empty() && !positionals.isEmpty()) {
        for (const QString &text : positionals)
            decodedTexts.push_back(text.toUtf8());
        for (const QByteArray &text : decodedTexts)
            texts.push_back(text);
    }

    bool ok = true;
    Output out(STDOUT_FILENO);
    if (form == Utf8Converter::Form::Table)
        out.write(TableHeader);

    if (reverse) {
        if (!texts.empty()) {
            for (const QByteArrayView code : texts)
                ok = reverseOne(out, form, code) && ok;
        } else {
            // One code per line of standard input.
            QByteArray line;
            bool tooLong = false;
            std::uint64_t lineNumber = 0;
            const auto endLine = [&] {
                ++lineNumber;
                if (line.endsWith('\r'))
                    line.chop(1);
                if (tooLong) {
                    report(u"standard input, line %1: too long for a code"_s.arg(lineNumber));
                    ok = false;
                } else {
                    ok = reverseOne(out, form, line) && ok;
                }
                line.clear();
                tooLong = false;
            };
            ok = readAll(STDIN_FILENO,
                         [&](QByteArrayView chunk) {
                             while (!chunk.isEmpty()) {
                                 const qsizetype newline = chunk.indexOf('\n');
                                 const QByteArrayView part = newline < 0 ? chunk : chunk.first(newline);
                                 if (!tooLong && static_cast<std::size_t>(line.size() + part.size()) <= LongestCodeLine)
                                     line += part;
                                 else
                                     tooLong = true;
                                 if (newline < 0)
                                     break;
                                 endLine();
                                 chunk = chunk.sliced(newline + 1);
                             }
                         })
                 && ok;
            if (!line.isEmpty() || tooLong)
                endLine();
        }
    } else if (!texts.empty()) {
        int index = 0;
        for (const QByteArrayView text : texts) {
            ++index;
            ok = convertText(out, form, u"argument %1"_s.arg(index), text) && ok;
            // An empty argument is an empty line of the listing.
            if (text.isEmpty() && form == Utf8Converter::Form::Listing)
                out.put('\n');
        }
    } else {
        InvalidReporter reporter(u"standard input"_s);
        Utf8Converter converter(out, form, std::ref(reporter));
        const bool read = readAll(STDIN_FILENO, [&](QByteArrayView chunk) { converter.feed(chunk); });
        converter.finish();
        reporter.summarise();
        ok = read && converter.invalidSequences() == 0 && ok;
    }

    if (!out.flush()) {
        report(u"cannot write the output: %1"_s.arg(QString::fromLocal8Bit(std::strerror(out.error()))));
        return 1;
    }
    return ok ? 0 : 1;
}
