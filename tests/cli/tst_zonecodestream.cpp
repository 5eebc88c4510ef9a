// The command line's converter fed in chunks: the input arrives from a pipe in
// pieces of any size, so a character, an ill-formed sequence or a CR LF may be
// cut anywhere, and the result must not depend on where; the same for the
// reading of GBK and UTF-16 input, the lines of --reverse and the writing of
// GBK. And its writer: the first failed write is kept and nothing after it is
// sent. And the escaping of what messages echo.

#include "Audit.h"
#include "EscapedText.h"
#include "InputText.h"
#include "OutputEncoding.h"
#include "CodeLines.h"
#include "CodePoints.h"
#include "TextConverter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <string>

using namespace Qt::StringLiterals;

// Checks the converter's parts against fixed expectations by feeding each input in every chunk
// size, from one byte up to its whole length, so that every possible cut point is tried. The _data
// functions declare QTest columns and rows, and their slots read one row at a time with QFETCH;
// the other slots build their own inputs. The convert helper chains the stages: InputText decodes
// the chunks to UTF-8 and hands them to TextConverter. TextConverter writes the listing through an
// Output into a byte array and reports problems. Each problem's place goes back through the
// reader's original() before being formatted as line:byte:what. The other slots call CodeLines,
// CodePoints, Cp936Writer, Output, GuessEncoding, EscapedText, QuotedName and IsEscapedCharacter
// directly.
Q_DECLARE_METATYPE(InputEncoding)
Q_DECLARE_METATYPE(Utf8Rule)

namespace {

QByteArray bytesOf(std::string_view text)
{
    // Copies the view's bytes into a new array; the size is cast because std::string_view counts
    // in std::size_t and QByteArray in qsizetype.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The input cut into pieces of chunkSize bytes.
QList<std::string_view> chunks(const QByteArray &input, qsizetype chunkSize)
{
    // The views point into input's buffer, so input must stay alive and unchanged while the pieces
    // are used. An empty input gives an empty list.
    QList<std::string_view> pieces;
    for (qsizetype at = 0; at < input.size(); at += chunkSize)
        pieces.append(std::string_view(input.constData() + at, std::size_t(qMin(chunkSize, input.size() - at))));
    return pieces;
}

// Holds what one conversion produced, so that each row can compare it whole.
struct Result
{
    QByteArray out;
    // Each entry reads like "1:4:invalid UTF-8 (e4 b8)": the line, the byte within that line in
    // the original input, and the message text.
    QList<QByteArray> problems; // "line:byte:what"
};

// The listing of an input read in an encoding, fed in chunks, and its
// problems as the messages place and word them.
Result convert(const QByteArray &input, qsizetype chunkSize, InputEncoding encoding = InputEncoding::Utf8)
{
    Result result;
    // The sink reports success by returning 0; a nonzero errno value marks a failed write (see
    // stopsSendingAfterTheFirstFailedWrite).
    Output out([&](std::string_view bytes) {
        result.out.append(bytesOf(bytes));
        return 0;
    });
    // Still null when the converter is built, because the reader that maps places back needs the
    // converter for its own callback. The problem callback only runs from within feed or finish,
    // after text has been set.
    InputText *text = nullptr;
    TextConverter converter(out, TextConverter::Form::Listing, TextConverter::Source::Lines,
                            [&](const TextProblem &found) {
                                // Places are taken from the reader rather than from the converter,
                                // so that the expected bytes count the original input (a
                                // byte-order mark, GBK or UTF-16 units) and not the UTF-8 the
                                // converter saw.
                                const TextProblem problem = text->original(found);
                                result.problems.append(QByteArray::number(qulonglong(problem.place.line)) + ':'
                                                       + QByteArray::number(qulonglong(problem.place.byte)) + ':'
                                                       + bytesOf(TextProblemText(problem)));
                            });
    InputText reader(encoding, [&](std::string_view utf8) { converter.feed(utf8); });
    text = &reader;
    for (const std::string_view chunk : chunks(input, chunkSize))
        reader.feed(chunk);
    // The reader finishes first, so that whatever it still holds (an incomplete sequence at the
    // end) reaches the converter through its callback. The converter then closes its last line,
    // and flush sends what Output still buffers.
    reader.finish();
    converter.finish();
    out.flush();
    return result;
}

// Runs EscapedText on the array's bytes, with EchoedCharacters as the default limit that the
// truncation rows rely on.
QByteArray escaped(const QByteArray &text, std::size_t limit = EchoedCharacters)
{
    return bytesOf(EscapedText(std::string_view(text.constData(), std::size_t(text.size())), limit));
}

// Splits each UTF-16 code unit into its high and low byte and orders them by little. For example,
// u"A" gives 41 00 for little-endian and 00 41 for big-endian. Non-BMP characters arrive as two
// QChar units and so become four bytes.
QByteArray utf16(const QString &text, bool little)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
}

} // namespace

// Each slot listed here is run by QTEST_GUILESS_MAIN below. A slot named X_data supplies the rows
// for slot X.
class TestZoneCodeStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesTheSameWhereverTheInputIsCut_data();
    void givesTheSameWhereverTheInputIsCut();
    void guessesTheEncodingFromTheFirstBlock_data();
    void guessesTheEncodingFromTheFirstBlock();
    void decidesOnTheFirstLineBeforeHandingAnythingOn();
    void listsAnArgumentAsOneLine_data();
    void listsAnArgumentAsOneLine();
    void auditsTheSameWhereverTheInputIsCut_data();
    void auditsTheSameWhereverTheInputIsCut();
    void keepsEachCodeLineWhateverItsCutAndRefusesTheLongOnesAtOnce_data();
    void keepsEachCodeLineWhateverItsCutAndRefusesTheLongOnesAtOnce();
    void readsCodePointsWhereverTheInputIsCut();
    void writesGbkWhereverTheTextIsCut();
    void stopsSendingAfterTheFirstFailedWrite();
    void escapesWhatWouldBreakAMessage_data();
    void escapesWhatWouldBreakAMessage();
    void escapesTheCharactersUnicodeSaysAreInvisible();
    void printsANameAsTypedAndQuotesItOnlyWhereItMust_data();
    void printsANameAsTypedAndQuotesItOnlyWhereItMust();
    void listsTheEscapedCharactersAsTheUnicodeDatabaseHasThem();
};

// Each row gives the whole input, the encoding asked for, the exact listing and the problems, in
// order. A Lines listing ends its last line with a newline even when the input does not.
void TestZoneCodeStream::givesTheSameWhereverTheInputIsCut_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<InputEncoding>("encoding");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QList<QByteArray>>("problems");

    const auto utf8 = InputEncoding::Utf8;
    const auto gbk = InputEncoding::Gbk;
    QTest::newRow("characters of every length")
        << "a中ɑ𠀀\n"_ba << utf8 << "a(无)中(5448)ɑ(无)𠀀(无)\n"_ba << QList<QByteArray>{};
    // Only the CR LF pair ends a line and is written as is; a CR alone, the final CR and U+2028
    // are written escaped within the line.
    QTest::newRow("CR LF ends a line, a lone CR and U+2028 are escaped")
        << "中\r\n\r国\u2028\r"_ba << utf8 << "中(5448)\r\n\\r(无)国(2590)\\u2028(无)\\r(无)\n"_ba
        << QList<QByteArray>{};
    QTest::newRow("ill-formed sequences between good characters")
        << "中\xE4\xB8国\xF0\x9F\x98\n\xFF啊\xE4"_ba << utf8
        << "中(5448)\xEF\xBF\xBD(无)国(2590)\xEF\xBF\xBD(无)\n\xEF\xBF\xBD(无)啊(1601)\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"1:4:invalid UTF-8 (e4 b8)"_ba, "1:9:invalid UTF-8 (f0 9f 98)"_ba,
                             "2:1:invalid UTF-8 (ff)"_ba, "2:5:invalid UTF-8 (e4)"_ba};
    // The three mark bytes count toward the place: 3 + 3 for 中 puts the first FF at byte 7.
    QTest::newRow("a byte-order mark is skipped and counted")
        << "\xEF\xBB\xBF中\xFF\n\xFF"_ba << utf8 << "中(5448)\xEF\xBF\xBD(无)\n\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"1:7:invalid UTF-8 (ff)"_ba, "2:1:invalid UTF-8 (ff)"_ba};
    // EF BB starts a byte-order mark, but 中 follows instead of BF, so the two bytes are text: one
    // ill-formed sequence at byte 1.
    QTest::newRow("the start of a mark that is none is text")
        << "\xEF\xBB中"_ba << utf8 << "\xEF\xBF\xBD(无)中(5448)\n"_ba
        << QList<QByteArray>{"1:1:invalid UTF-8 (ef bb)"_ba};
    QTest::newRow("GBK, the euro sign and a lead byte without its trail")
        << "\xD6\xD0\xB9\xFA\x80\r\n\x81\x30\xB0\xA1\x81"_ba << gbk
        << "中(5448)国(2590)€(无)\r\n\xEF\xBF\xBD(无)0(无)啊(1601)\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"2:1:invalid GBK (81)"_ba, "2:5:invalid GBK (81)"_ba};
    // GBK is asked for, but the UTF-8 mark wins, so 中 comes out as read from UTF-8.
    QTest::newRow("a UTF-8 mark decides, whatever was asked")
        << "\xEF\xBB\xBF中"_ba << gbk << "中(5448)\n"_ba << QList<QByteArray>{};
    QTest::newRow("UTF-16LE with its mark, a pair and a lone surrogate")
        << "\xFF\xFE"_ba + utf16(u"中\r\n𠀀"_s + QChar(0xD800) + u"啊\n"_s, true) + "A"_ba << gbk
        << "中(5448)\r\n𠀀(无)\xEF\xBF\xBD(无)啊(1601)\n\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"2:5:lone surrogate U+D800"_ba, "3:1:incomplete UTF-16 (41)"_ba};
    // UTF-8 is asked for, but the big-endian mark decides. A U+FEFF after the mark is a character,
    // listed as itself.
    QTest::newRow("UTF-16BE with its mark")
        << "\xFE\xFF"_ba + utf16(u"啊\uFEFF"_s, false) << utf8 << "啊(1601)\uFEFF(无)\n"_ba << QList<QByteArray>{};
    const auto guess = InputEncoding::Auto;
    QTest::newRow("decided: GBK, a bad byte after the first block named as GBK")
        << "\xD6\xD0\r\n"_ba.repeated(1024) + "\x81\n"_ba << guess
        << "中(5448)\r\n"_ba.repeated(1024) + "\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"1025:1:invalid GBK (81)"_ba};
    QTest::newRow("decided: UTF-16BE, a pair cut anywhere")
        << utf16(u"𠀀中\r\n"_s, false) << guess << "𠀀(无)中(5448)\r\n"_ba << QList<QByteArray>{};
    // EF BB would start a UTF-8 mark, but B0 A1 follows, so the guess is GBK and EF BB is read as
    // one GBK character.
    QTest::newRow("decided: the start of a UTF-8 mark that is GBK")
        << "\xEF\xBB\xB0\xA1"_ba << guess << "锘(7927)啊(1601)\n"_ba << QList<QByteArray>{};
}

// ended says whether head is the whole input (true) or only its first block (false). A sequence
// cut at the end of the head keeps a guess only when more may follow.
void TestZoneCodeStream::guessesTheEncodingFromTheFirstBlock_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<InputEncoding>("encoding");

    const auto utf8 = InputEncoding::Utf8;
    const auto gbk = InputEncoding::Gbk;
    QTest::newRow("nothing") << QByteArray() << true << utf8;
    QTest::newRow("ASCII") << "5448\r\n"_ba << true << utf8;
    QTest::newRow("UTF-8 whose bytes are GBK too") << "\xE4\xB8\xAD"_ba << true << utf8;
    // The cut E4 B8 could be completed by the next block, so the head still counts as UTF-8.
    QTest::newRow("UTF-8 cut by the block") << "a\xE4\xB8"_ba << false << utf8;
    QTest::newRow("GBK, cmd's echo") << "\xD6\xD0\xB9\xFA\r\n"_ba << true << gbk;
    // The same three bytes as the next row: with more to come, the dangling B9 keeps GBK; at the
    // end of the input it rules GBK out.
    QTest::newRow("GBK cut by the block after a character") << "\xD6\xD0\xB9"_ba << false << gbk;
    QTest::newRow("a lead byte without its trail at the end") << "\xD6\xD0\xB9"_ba << true << utf8;
    // A lead byte with a trail outside GBK's range rules GBK out, and the guess falls back to
    // UTF-8.
    QTest::newRow("a lead byte followed by no trail") << "\xD6\xD0\x81\x30"_ba << true << utf8;
    QTest::newRow("80 alone") << "\xD6\xD0\x80"_ba << true << utf8;
    QTest::newRow("FF alone") << "\xD6\xD0\xFF"_ba << true << utf8;
    QTest::newRow("a character of the Private Use Area") << "\xD6\xD0\xAA\xA1"_ba << true << utf8;
    QTest::newRow("UTF-8 and GBK mixed") << "\xE4\xB8\xAD\xD6\xD0"_ba << true << utf8;
    QTest::newRow("UTF-16LE of hanzi and a line end") << utf16(u"中国\r\n"_s, true) << true << InputEncoding::Utf16LE;
    QTest::newRow("UTF-16LE whose NUL a hanzi holds too") << utf16(u"一\r\n"_s, true) << true << InputEncoding::Utf16LE;
    // A U+0000 unit gives two zero bytes in a row, which is not taken as UTF-16 here.
    QTest::newRow("U+0000 in UTF-16") << "a\0\0\0"_ba << true << utf8;
    QTest::newRow("UTF-16BE of digits") << utf16(u"5448"_s, false) << true << InputEncoding::Utf16BE;
    // Five bytes keep 'a' and the high surrogate, plus one byte of the low one; the block may go
    // on, so UTF-16LE stands.
    QTest::newRow("UTF-16LE cut inside a pair by the block")
        << utf16(u"a\U00020001"_s, true).left(5) << false << InputEncoding::Utf16LE;
    // Six bytes end after the high surrogate; with the input over, the pair is incomplete and the
    // guess falls back to UTF-8.
    QTest::newRow("UTF-16LE cut inside a pair by the end") << utf16(u"a𠀀"_s, true).left(6) << true << utf8;
    QTest::newRow("UTF-16 with a lone surrogate") << utf16(u"a"_s + QChar(0xDC00), true) << true << utf8;
    QTest::newRow("NULs on both sides") << "a\0\0b"_ba << true << utf8;
    // Five bytes cannot be whole UTF-16 units, and the single zero byte is at an odd place.
    QTest::newRow("UTF-8 with a NUL at an odd place and an odd length") << "abc\0d"_ba << true << utf8;
}

void TestZoneCodeStream::guessesTheEncodingFromTheFirstBlock()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, ended);
    QFETCH(InputEncoding, encoding);
    // GuessEncoding takes a std::string_view, so the head is wrapped without copying.
    QCOMPARE(GuessEncoding(std::string_view(head.constData(), std::size_t(head.size())), ended), encoding);
}

void TestZoneCodeStream::decidesOnTheFirstLineBeforeHandingAnythingOn()
{
    // ASCII on the first line and GBK on the second: the first block is GBK,
    // the first line UTF-8. Fed a byte at a time, the decision comes with
    // the byte that ends its line or block, and before any text.
    const QByteArray input = "ab\n\xD6\xD0\n"_ba;
    // Runs once with the default guessing from the whole first block and once with
    // decideOnFirstLine.
    for (const bool firstLine : {false, true}) {
        QByteArray text;
        QList<InputEncoding> decided;
        qsizetype fedWhenDecided = -1;
        qsizetype fed = 0;
        InputText reader(InputEncoding::Auto, [&](std::string_view utf8) {
            QCOMPARE(decided.size(), 1);
            text.append(bytesOf(utf8));
        });
        // Must be called before anything is fed, so that the first-line rule applies from the
        // first byte.
        if (firstLine)
            reader.decideOnFirstLine();
        reader.onDecided([&](InputEncoding encoding) {
            decided.append(encoding);
            fedWhenDecided = fed;
        });
        for (const std::string_view piece : chunks(input, 1)) {
            ++fed;
            reader.feed(piece);
        }
        // With the first-line rule, the third byte (the LF after ab) decides. Without it, six
        // bytes are too few to end the first block, so nothing is decided while feeding.
        QCOMPARE(fedWhenDecided, firstLine ? 3 : -1);
        reader.finish();
        QCOMPARE(decided, QList<InputEncoding>{firstLine ? InputEncoding::Utf8 : InputEncoding::Gbk});
        // Without the first-line rule, the decision comes from finish, after all 6 bytes.
        QCOMPARE(fedWhenDecided, firstLine ? 3 : input.size());
        QCOMPARE(reader.guessed(), !firstLine);
        // Decided as UTF-8, the bytes pass through unchanged, D6 D0 included; decided as GBK, D6
        // D0 becomes 中.
        QCOMPARE(text, firstLine ? input : "ab\n中\n"_ba);
    }
}

void TestZoneCodeStream::givesTheSameWhereverTheInputIsCut()
{
    QFETCH(QByteArray, input);
    QFETCH(InputEncoding, encoding);
    QFETCH(QByteArray, listing);
    QFETCH(QList<QByteArray>, problems);

    // Every chunk size from 1 byte to the whole input, so each cut point falls inside every
    // character, mark and CR LF at least once.
    for (qsizetype chunk = 1; chunk <= input.size(); ++chunk) {
        const Result result = convert(input, chunk, encoding);
        // QVERIFY2 rather than QCOMPARE, so that a failure names the chunk size and shows the
        // listing as text.
        QVERIFY2(result.out == listing,
                 qPrintable(u"chunks of %1: %2"_s.arg(chunk).arg(QString::fromUtf8(result.out))));
        QCOMPARE(result.problems, problems);
    }
}

// Findings are line:column:what, where the column counts characters as they are listed, not bytes.
void TestZoneCodeStream::auditsTheSameWhereverTheInputIsCut_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<InputEncoding>("encoding");
    QTest::addColumn<QList<QByteArray>>("findings");

    // 王 is column 1 and 镕 column 2. A finding with a hex code gives the character's GBK bytes; the
    // emoji has none, so only the character is shown.
    QTest::newRow("hanzi GBK added, an emoji, a GBK-only symbol, CR LF lines")
        << "王镕\r\n喆和堃 😀\r\nⅰ中·・—―\r\n"_ba << InputEncoding::Utf8
        << QList<QByteArray>{"1:2:镕 E946"_ba, "2:1:喆 86B4"_ba, "2:3:堃 88D2"_ba, "2:5:😀"_ba, "3:1:ⅰ A2A1"_ba};
    QTest::newRow("a run of hanzi, read four bytes at a time, with findings inside and at its end")
        << "中国中镕中国中国镕\n镕"_ba << InputEncoding::Utf8
        << QList<QByteArray>{"1:4:镕 E946"_ba, "1:9:镕 E946"_ba, "2:1:镕 E946"_ba};
    // a is column 1, E4 B8 column 2, 镕 column 3 and FF column 4, matching the single replacement
    // character the listing shows for each ill-formed sequence.
    QTest::newRow("invalid UTF-8 counts as one column, as it is listed")
        << "a\xE4\xB8镕\xFF\n\xF0\x9F"_ba << InputEncoding::Utf8
        << QList<QByteArray>{"1:2:invalid UTF-8 (e4 b8)"_ba, "1:3:镕 E946"_ba, "1:4:invalid UTF-8 (ff)"_ba,
                             "2:1:invalid UTF-8 (f0 9f)"_ba};
    QTest::newRow("a byte-order mark is no column")
        << "\xEF\xBB\xBF镕"_ba << InputEncoding::Utf8 << QList<QByteArray>{"1:1:镕 E946"_ba};
    QTest::newRow("GBK with a lead byte without its trail")
        << "\xE9\x46\r\n\x81\x30\xB0\xA1"_ba << InputEncoding::Gbk
        << QList<QByteArray>{"1:1:镕 E946"_ba, "2:1:invalid GBK (81)"_ba};
    // UTF-8 is asked for, but the FF FE mark makes the input UTF-16LE. The two bytes after the
    // mark are column 1, and the lone surrogate is column 2.
    QTest::newRow("UTF-16 with a lone surrogate")
        << "\xFF\xFE\x55\x95\x00\xD8"_ba << InputEncoding::Utf8
        << QList<QByteArray>{"1:1:镕 E946"_ba, "1:2:lone surrogate U+D800"_ba};
}

void TestZoneCodeStream::auditsTheSameWhereverTheInputIsCut()
{
    QFETCH(QByteArray, input);
    QFETCH(InputEncoding, encoding);
    QFETCH(QList<QByteArray>, findings);

    for (qsizetype chunk = 1; chunk <= input.size(); ++chunk) {
        QList<QByteArray> found;
        InputText *text = nullptr;
        // A finding carries either a character (non-zero) or a decoding problem; a character
        // without a GBK form is shown alone.
        Gb2312Audit audit([&](const Finding &finding) {
            QByteArray what;
            if (finding.character != 0) {
                what = QString::fromUcs4(&finding.character, 1).toUtf8();
                if (!finding.gbk.empty())
                    what += ' ' + QByteArray::number(finding.gbk.value(), 16).toUpper();
            } else {
                // As in convert, the problem's place goes back through the reader before its text
                // is taken.
                what = bytesOf(TextProblemText(text->original(finding.problem)));
            }
            found.append(QByteArray::number(qulonglong(finding.line)) + ':'
                         + QByteArray::number(qulonglong(finding.column)) + ':' + what);
        });
        InputText reader(encoding, [&](std::string_view utf8) { audit.feed(utf8); });
        text = &reader;
        for (const std::string_view piece : chunks(input, chunk))
            reader.feed(piece);
        reader.finish();
        audit.finish();
        QCOMPARE(found, findings);
        // The audit's own count must agree with the number of findings reported through the
        // callback.
        QCOMPARE(audit.findings(), std::uint64_t(findings.size()));
    }
}

// An argument is one line: its line ends are escaped rather than ending lines, and the listing has
// no final newline. Places are bytes only, since the line is always 1.
void TestZoneCodeStream::listsAnArgumentAsOneLine_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<Utf8Rule>("rule");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QList<QByteArray>>("problems");

    QTest::newRow("line ends escaped") << "a\r\n\x0B\xC2\x85"_ba << Utf8Rule::Strict
                                       << "a(无)\\r(无)\\n(无)\\x0b(无)\\u0085(无)"_ba << QList<QByteArray>{};
    // Under the strict rule, the encoded surrogate ED A0 80 is three ill-formed sequences, one per
    // byte, at bytes 2, 3 and 4.
    QTest::newRow("a surrogate in UTF-8's form is three bad bytes from POSIX")
        << "a\xED\xA0\x80"_ba << Utf8Rule::Strict << "a(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)"_ba
        << QList<QByteArray>{"2:invalid UTF-8 (ed)"_ba, "3:invalid UTF-8 (a0)"_ba, "4:invalid UTF-8 (80)"_ba};
    // Under the Surrogates rule, the same three bytes are one unpaired surrogate: one replacement
    // character and one problem at byte 2.
    QTest::newRow("and one lone unit from Windows' UTF-16")
        << "a\xED\xA0\x80"
           "b"_ba
        << Utf8Rule::Surrogates << "a(无)\xEF\xBF\xBD(无)b(无)"_ba << QList<QByteArray>{"2:lone surrogate U+D800"_ba};
}

void TestZoneCodeStream::listsAnArgumentAsOneLine()
{
    QFETCH(QByteArray, argument);
    QFETCH(Utf8Rule, rule);
    QFETCH(QByteArray, listing);
    QFETCH(QList<QByteArray>, problems);

    QByteArray written;
    QList<QByteArray> found;
    Output out([&](std::string_view bytes) {
        written.append(bytesOf(bytes));
        return 0;
    });
    // Source::Argument and the rule decide how line ends and encoded surrogates are treated.
    TextConverter converter(
        out, TextConverter::Form::Listing, TextConverter::Source::Argument,
        [&](const TextProblem &problem) {
            QCOMPARE(problem.place.line, 1u);
            found.append(QByteArray::number(qulonglong(problem.place.byte)) + ':' + bytesOf(TextProblemText(problem)));
        },
        rule);
    // Fed whole in one call, as an argument arrives, unlike the chunked Lines tests.
    converter.feed(std::string_view(argument.constData(), std::size_t(argument.size())));
    converter.finish();
    out.flush();
    QCOMPARE(written, listing);
    QCOMPARE(found, problems);
}

// Each row gives the input, whether it ended normally, each line as kind plus kept text, and what
// was read as its number.
void TestZoneCodeStream::keepsEachCodeLineWhateverItsCutAndRefusesTheLongOnesAtOnce_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("numbers");

    // A limit of 12 bytes, of which 4 are kept, so that the rows show both.
    QTest::newRow("lines with LF and CR LF, the last without")
        << "5448\n0102\r\n1601"_ba << true << QList<QByteArray>{"line 5448", "line 0102", "line 1601"}
        << QList<QByteArray>{"5448", "102", "1601"};
    // The kept text is cut to 4 bytes, but the number is read from the whole line: 00001601 gives
    // 1601, and " -$FF" gives -255.
    QTest::newRow("a line longer than what is kept is read whole")
        << "00001601\n -$FF\n"_ba << true << QList<QByteArray>{"line 0000", "line  -$F"}
        << QList<QByteArray>{"1601", "-255"};
    // The first line is 12 bytes before its CR LF, which fits the limit; the second is 13 and is
    // too long, yet its number is still read.
    QTest::newRow("a CR LF does not count against the limit")
        << "        5448\r\n         5448\r\n"_ba << true << QList<QByteArray>{"line     ", "too long     "}
        << QList<QByteArray>{"5448", "5448"};
    // A CR not followed by LF stays in the text and prevents a number. The final lone CR at the
    // end yields one more empty line.
    QTest::newRow("a CR inside a line is part of it")
        << "54\r48\n\r"_ba << true << QList<QByteArray>{"line 54\r4", "line "}
        << QList<QByteArray>{"no number", "no number"};
    QTest::newRow("a number too large is still written as one")
        << "99999999999\n"_ba << true << QList<QByteArray>{"line 9999"} << QList<QByteArray>{"out of range"};
    // 17 bytes pass the limit of 12, so the line is reported as too long with its first 4 bytes,
    // its number is out of range, and the next line is read normally.
    QTest::newRow("a long line is answered when it passes, the rest skipped")
        << "12345678901234567\n8\n"_ba << true << QList<QByteArray>{"too long 1234", "line 8"}
        << QList<QByteArray>{"out of range", "8"};
    // finish(false) marks a last line without a line end as cut, yet its number is still read.
    QTest::newRow("a last line cut by a failed read is not a code")
        << "5448\n54"_ba << false << QList<QByteArray>{"line 5448", "cut 54"} << QList<QByteArray>{"5448", "54"};
    QTest::newRow("an empty line is a line")
        << "\n\r\n"_ba << true << QList<QByteArray>{"line ", "line "} << QList<QByteArray>{"no number", "no number"};
}

void TestZoneCodeStream::keepsEachCodeLineWhateverItsCutAndRefusesTheLongOnesAtOnce()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, complete);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, numbers);

    for (qsizetype chunk = 1; chunk <= input.size(); ++chunk) {
        QList<QByteArray> got;
        QList<QByteArray> read;
        // Limit of 12 bytes per line with 4 kept, as the comment above the rows says.
        CodeLines codeLines(
            [&](const CodeLines::Line &line) {
                const char *kind = line.end == CodeLines::End::Line  ? "line "
                                   : line.end == CodeLines::End::Cut ? "cut "
                                                                     : "too long ";
                got.append(kind + bytesOf(line.text));
                // number.value() is empty when the text is not a number or is out of range;
                // isNumberText tells the two apart.
                read.append(line.number.value()          ? QByteArray::number(*line.number.value())
                            : line.number.isNumberText() ? "out of range"_ba
                                                         : "no number"_ba);
            },
            12, 4);
        for (const std::string_view piece : chunks(input, chunk))
            codeLines.feed(piece);
        // complete chooses whether a last line without a line end is a line or cut.
        codeLines.finish(complete);
        QCOMPARE(got, lines);
        QCOMPARE(read, numbers);
    }
}

void TestZoneCodeStream::readsCodePointsWhereverTheInputIsCut()
{
    const QByteArray input =
        "中\xE4\xB8"
        "a𠀀\xF0\x9F"_ba;
    // E4 B8 in the middle and F0 9F at the end each become a single 0xFFFD, however the bytes are
    // split.
    const QList<char32_t> expected = {U'中', 0xFFFD, U'a', U'𠀀', 0xFFFD};
    for (qsizetype chunk = 1; chunk <= input.size(); ++chunk) {
        QList<char32_t> got;
        // The second argument is not used here; only the decoded sequence is checked.
        CodePoints characters([&](const Utf8Sequence &sequence, const unsigned char *) {
            got.append(sequence.kind == Utf8Sequence::Character ? sequence.character : 0xFFFD);
        });
        for (const std::string_view piece : chunks(input, chunk))
            characters.feed(piece);
        // Needed for the trailing F0 9F, which is only known to be incomplete once no more input
        // can follow.
        characters.finish();
        QCOMPARE(got, expected);
    }
}

void TestZoneCodeStream::writesGbkWhereverTheTextIsCut()
{
    const QByteArray text = "中(5448)·—€\n𠀀・ɑ"_ba;
    // · and — are code page 936's forms of 0104 and 0110; 𠀀 and ・ (the
    // standard's form of 0104) it cannot hold.
    const QByteArray gbk = "\xD6\xD0(5448)\xA1\xA4\xA1\xAA\x80\n??\xA8\xBB"_ba;
    // Each chunk size cuts the UTF-8 characters at every inner byte, so the writer must hold a
    // partial character until the rest arrives.
    for (qsizetype chunk = 1; chunk <= text.size(); ++chunk) {
        QByteArray written;
        Cp936Writer writer([&](std::string_view bytes) {
            written.append(bytesOf(bytes));
            return 0;
        });
        for (const std::string_view piece : chunks(text, chunk))
            QCOMPARE(writer.write(piece), 0);
        QCOMPARE(written, gbk);
        // Exactly 𠀀 and ・ cannot be written, so the count is 2 at every chunk size.
        QCOMPARE(writer.unwritable(), 2u);
    }
}

void TestZoneCodeStream::stopsSendingAfterTheFirstFailedWrite()
{
    QList<QByteArray> sent;
    Output out([&](std::string_view bytes) {
        sent.append(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        // Returns ENOSPC on the second send only, so "one" succeeds and "two" is the first failed
        // write.
        return sent.size() == 2 ? ENOSPC : 0;
    });
    QVERIFY(!out.failed());
    out.write("one");
    QVERIFY(out.flush());
    out.write("two");
    // The failure shows up at flush, which returns false and keeps the errno value.
    QVERIFY(!out.flush());
    QCOMPARE(out.error(), ENOSPC);
    // After a failure, neither buffered nor directly written data is sent: the sent list stays at
    // two entries.
    out.write("three");
    out.write(std::string(100000, 'x')); // larger than the buffer: sent directly, if at all
    QVERIFY(!out.flush());
    QCOMPARE(sent, (QList<QByteArray>{"one"_ba, "two"_ba}));
    // The first error is still reported after more writes and flushes.
    QCOMPARE(out.error(), ENOSPC);
}

void TestZoneCodeStream::escapesWhatWouldBreakAMessage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    QTest::newRow("UTF-8 as it is") << "中a ・"_ba
                                    << "中a ・"_ba;
    QTest::newRow("the quotes escaped, so a quoted text ends where it seems to") << "'a\"'"_ba
                                                                                 << "\\'a\\\"\\'"_ba;
    QTest::newRow("tab, CR, LF and CR LF") << "1\t2\r3\n4\r\n"_ba
                                           << "1\\t2\\r3\\n4\\r\\n"_ba;
    QTest::newRow("a backslash doubled, so an escape is never ambiguous") << "\\xff"_ba
                                                                          << "\\\\xff"_ba;
    QTest::newRow("other ASCII controls byte by byte") << "\x01\x7F"_ba
                                                       << "\\x01\\x7f"_ba;
    QTest::newRow("C1 controls and the separators by code point") << "\xC2\x85\xE2\x80\xA8\xE2\x80\xA9"_ba
                                                                  << "\\u0085\\u2028\\u2029"_ba;
    QTest::newRow("bidi overrides and isolates, which would reorder the line") << "a\u202Eb\u2066c\u200Fd"_ba
                                                                               << "a\\u202Eb\\u2066c\\u200Fd"_ba;
    QTest::newRow("what shows as nothing or as a space") << "\uFEFF\u200B\u00A0\u3000\uFE0F\u00AD"_ba
                                                         << "\\uFEFF\\u200B\\u00A0\\u3000\\uFE0F\\u00AD"_ba;
    QTest::newRow("past the BMP with eight digits") << "\U000E0001𠀀"_ba
                                                    << "\\U000E0001𠀀"_ba;
    QTest::newRow("ill-formed sequences byte by byte") << "\xFF\xE4\xB8!"_ba
                                                       << "\\xff\\xe4\\xb8!"_ba;
    // 41 characters are cut to 40 followed by an ellipsis; the limit counts characters, not bytes.
    QTest::newRow("a long text cut after 40 characters") << "中"_ba.repeated(41) << "中"_ba.repeated(40) + "…";
    QTest::newRow("40 characters are not cut") << "a"_ba.repeated(40) << "a"_ba.repeated(40);
    // Each ill-formed byte counts as one character toward the limit of 40, so 1000 FF bytes give
    // 40 escapes and the ellipsis.
    QTest::newRow("bad bytes counted one each") << QByteArray(1000, '\xFF') << "\\xff"_ba.repeated(40) + "…";
}

void TestZoneCodeStream::escapesWhatWouldBreakAMessage()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    // The scope operator picks the helper function escaped, not the QFETCH variable of the same
    // name.
    QCOMPARE(::escaped(text), escaped);
}

// A name that needs no escaping is printed unchanged, even with backslashes, spaces or quotes.
// Otherwise it is split into single-quoted runs and $'…' runs holding octal escapes.
void TestZoneCodeStream::printsANameAsTypedAndQuotesItOnlyWhereItMust_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("printed");

    QTest::newRow("a Windows path with its backslashes") << "c:\\t\\names.txt"_ba
                                                         << "c:\\t\\names.txt"_ba;
    QTest::newRow("spaces, quotes and Chinese as typed") << "C:\\用户 数据\\it's \"a\".txt"_ba
                                                         << "C:\\用户 数据\\it's \"a\".txt"_ba;
    QTest::newRow("a line end, as coreutils quotes it") << "a\nb"_ba
                                                        << "'a'$'\\n''b'"_ba;
    // \x01 becomes $'\001'; inside the following quoted run, the apostrophe is written as '\''
    // (close, escaped quote, reopen).
    QTest::newRow("a control first, a quote after") << "\x01it's"_ba
                                                    << "$'\\001''it'\\''s'"_ba;
    // The override's three UTF-8 bytes are escaped one by one in octal rather than as a code
    // point.
    QTest::newRow("a bidi override by its bytes") << "x\u202Ey"_ba
                                                  << "'x'$'\\342\\200\\256''y'"_ba;
    QTest::newRow("ill-formed bytes one by one, at the end") << "n\xFF\xE4\xB8"_ba
                                                             << "'n'$'\\377\\344\\270'"_ba;
}

void TestZoneCodeStream::printsANameAsTypedAndQuotesItOnlyWhereItMust()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, printed);
    QCOMPARE(bytesOf(QuotedName(std::string_view(name.constData(), std::size_t(name.size())))), printed);
}

void TestZoneCodeStream::escapesTheCharactersUnicodeSaysAreInvisible()
{
    // Qt's own tables against the generated list, for the properties Qt
    // knows: every control, format character, space but U+0020, and line and
    // paragraph separator past ASCII is escaped; no letter, digit, mark or
    // symbol is, but the default-ignorable ones of the list (checked above).
    const QList<QChar::Category> escapedCategories = {QChar::Other_Control,       QChar::Other_Format,
                                                      QChar::Separator_Space,     QChar::Separator_Line,
                                                      QChar::Separator_Paragraph, QChar::Other_Surrogate};
    int escapedCount = 0;
    // Every code point from 0x80 to 0x10FFFF is checked, including the surrogate range, which Qt
    // classifies as Other_Surrogate.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        escapedCount += IsEscapedCharacter(c);
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_NotAssigned)
            continue; // Qt's Unicode may be older than the list's
        if (escapedCategories.contains(category) && !IsEscapedCharacter(c))
            QFAIL(qPrintable(u"U+%1 is shown raw"_s.arg(uint(c), 4, 16, QChar(u'0'))));
        if ((category == QChar::Letter_Uppercase || category == QChar::Number_DecimalDigit
             || category == QChar::Symbol_Math || category == QChar::Other_PrivateUse)
            && IsEscapedCharacter(c))
            QFAIL(qPrintable(u"U+%1 is escaped"_s.arg(uint(c), 4, 16, QChar(u'0'))));
    }
    // Guards against a nearly empty list, which would pass the category checks above while
    // escaping far too little.
    QVERIFY2(escapedCount > 6000, "the surrogates, the tags and the variation selectors are there");
}

void TestZoneCodeStream::listsTheEscapedCharactersAsTheUnicodeDatabaseHasThem()
{
#ifndef ESCAPED_CHARACTERS_GENERATOR
    // Only built with the generator's path defined; otherwise the check is skipped, not failed.
    QSKIP("the generator runs on Linux, with Debian's unicode-data");
#else
    const QString database = u"/usr/share/unicode"_s;
    if (!QFile::exists(database + u"/UnicodeData.txt"_s))
        QSKIP("the Unicode Character Database is not installed (Debian package unicode-data)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(u"escaped-characters.inc"_s);
    QProcess generator;
    // The generator takes the database directory and the output path. Waiting is limited to 60
    // seconds; a timeout fails the check.
    generator.start(QStringLiteral(ESCAPED_CHARACTERS_GENERATOR), {database, out});
    QVERIFY(generator.waitForFinished(60000));
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
             generator.readAllStandardError().constData());
    QFile generated(out);
    QFile checkedIn(QStringLiteral(ESCAPED_CHARACTERS));
    QVERIFY(generated.open(QIODevice::ReadOnly));
    QVERIFY(checkedIn.open(QIODevice::ReadOnly));
    // Byte-for-byte comparison: any difference between the database and the checked-in list fails
    // the test.
    QVERIFY2(generated.readAll() == checkedIn.readAll(),
             "cli/escaped-characters.inc differs from what the generator writes");
#endif
}

// Runs the slots without a GUI application object, since none of them needs one.
QTEST_GUILESS_MAIN(TestZoneCodeStream)
#include "tst_zonecodestream.moc"
