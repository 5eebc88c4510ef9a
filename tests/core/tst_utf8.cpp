/*
 * Checks the UTF-8 reader, writer and UTF-16 converter, and the hexadecimal helpers, against fixed
 * tables and one exhaustive sweep. Each table-driven slot pairs a _data function, which adds one
 * row per case, with a body that fetches the columns and calls the code under test once. ReadUtf8
 * is probed for three things: the kind of sequence it reports, how many bytes it consumes, and the
 * code point it yields. It is checked under both the strict rule and the rule that lets encoded
 * surrogates through. The sweep writes every code point with WriteUtf8, reads it back under both
 * rules, and compares the bytes with Qt's own encoder.
 */
#include "HexText.h"
#include "Utf8.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers Utf8Rule with Qt's meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Utf8Rule)

// UTF-8 and UTF-16 as core/ reads and writes them, the one home of the rules
// that zonecode's streams, the Windows arguments and the console use.
class TestUtf8 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEachSequenceByUnicodesTable_data();
    void readsEachSequenceByUnicodesTable();
    void writesWhatItReadsForEveryCodePoint();
    void carriesALoneSurrogateOfUtf16AsOneCodePoint_data();
    void carriesALoneSurrogateOfUtf16AsOneCodePoint();
    void writesHexadecimalInEitherCase_data();
    void writesHexadecimalInEitherCase();
    void readsAHexadecimalDigitInEitherCase_data();
    void readsAHexadecimalDigitInEitherCase();
};

void TestUtf8::readsEachSequenceByUnicodesTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Utf8Rule>("rule");
    // kind and length are ints because the body casts the reader's fields to int before comparing;
    // character is checked only in rows whose kind is Character.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<uint>("character");

    const auto strict = Utf8Rule::Strict;
    const auto surrogates = Utf8Rule::Surrogates;
    QTest::newRow("ASCII") << "a"_ba << strict << int(Utf8Sequence::Character) << 1 << 0x61u;
    // C9 91 is 110 01001 then 10 010001, and the payload bits 01001 010001 make 0x251.
    QTest::newRow("two bytes") << "\xC9\x91"_ba << strict << int(Utf8Sequence::Character) << 2 << 0x251u;
    QTest::newRow("three bytes") << "中"_ba << strict << int(Utf8Sequence::Character) << 3 << 0x4E2Du;
    QTest::newRow("four bytes") << "𠀀"_ba << strict << int(Utf8Sequence::Character) << 4 << 0x20000u;
    QTest::newRow("a continuation byte alone") << "\x80"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    // C0 and C1 could only carry values below 0x80 in two bytes, so the lead byte itself is
    // rejected and just one byte is consumed.
    QTest::newRow("C0 and C1 never lead (overlong)")
        << "\xC0\xAF"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    // After E0 the next byte must be A0..BF; 80 fails that at once, so the invalid part is the
    // lead byte alone, length 1.
    QTest::newRow("an overlong three-byte form ends at its second byte")
        << "\xE0\x80\x80"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    // E4 B8 is a valid start of a three-byte sequence, so both bytes form the maximal subpart and
    // are consumed together when X breaks it; X is left for the next read.
    QTest::newRow("a bad third byte ends the maximal subpart of two")
        << "\xE4\xB8X"_ba << strict << int(Utf8Sequence::Invalid) << 2 << 0u;
    // F4 may only be followed by 80..8F; 90 would reach past U+10FFFF, so only the lead byte is
    // consumed.
    QTest::newRow("past U+10FFFF") << "\xF4\x90\x80\x80"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    QTest::newRow("F5 never leads") << "\xF5\x80"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    // Three bytes of a four-byte sequence with the end right after them are reported as Cut with
    // the three bytes seen, so a stream reader can wait for more input rather than reject them.
    QTest::newRow("a cut sequence waits") << "\xF0\x9F\x98"_ba << strict << int(Utf8Sequence::Cut) << 3 << 0u;
    QTest::newRow("a surrogate is ill-formed UTF-8")
        << "\xED\xA0\x80"_ba << strict << int(Utf8Sequence::Invalid) << 1 << 0u;
    // By the bit pattern, ED A0 80 is U+D800; the Surrogates rule accepts it as one three-byte
    // code point, where the strict row above stops at the lead byte.
    QTest::newRow("a surrogate is one code point by the Windows rule")
        << "\xED\xA0\x80"_ba << surrogates << int(Utf8Sequence::Character) << 3 << 0xD800u;
    // U+D7FF is the last value before the surrogates, so the Surrogates rule must read it exactly
    // as the strict one does.
    QTest::newRow("the Windows rule is UTF-8 elsewhere")
        << "\xED\x9F\xBF"_ba << surrogates << int(Utf8Sequence::Character) << 3 << 0xD7FFu;
}

void TestUtf8::readsEachSequenceByUnicodesTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Utf8Rule, rule);
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(uint, character);

    // ReadUtf8 takes unsigned byte pointers and an end pointer, so the array's chars are viewed as
    // unsigned char.
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.constData());
    const Utf8Sequence sequence = ReadUtf8(begin, begin + bytes.size(), rule);
    QCOMPARE(int(sequence.kind), kind);
    QCOMPARE(int(sequence.length), length);
    // For Invalid and Cut the character field carries no meaning, so only kind and length are
    // compared.
    if (kind == Utf8Sequence::Character)
        QCOMPARE(uint(sequence.character), character);
}

void TestUtf8::writesWhatItReadsForEveryCodePoint()
{
    // Every scalar value written and read back, in both directions against
    // Qt's own converter; the surrogates only by the Windows rule.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Four bytes is the longest UTF-8 form; WriteUtf8 returns the position just past what it
        // wrote, so subtracting the start gives the encoded length.
        char bytes[4];
        const std::size_t size = static_cast<std::size_t>(WriteUtf8(bytes, c) - bytes);
        const auto *begin = reinterpret_cast<const unsigned char *>(bytes);
        const bool surrogate = IsSurrogate(c);
        const Utf8Sequence strict = ReadUtf8(begin, begin + size);
        const Utf8Sequence windows = ReadUtf8(begin, begin + size, Utf8Rule::Surrogates);
        // The two-argument read must reject exactly the surrogates and accept everything else,
        // while the Surrogates read must give back the same code point and consume every written
        // byte.
        if (strict.kind != (surrogate ? Utf8Sequence::Invalid : Utf8Sequence::Character)
            || windows.kind != Utf8Sequence::Character || windows.character != c || windows.length != size)
            QFAIL(qPrintable(u"U+%1 does not come back"_s.arg(uint(c), 4, 16, QChar(u'0'))));
        // Only non-surrogates are compared with Qt, whose UTF-8 output is the reference for
        // well-formed text.
        if (!surrogate && QByteArray(bytes, qsizetype(size)) != QStringView(QChar::fromUcs4(c)).toUtf8())
            QFAIL(qPrintable(u"U+%1 is written unlike Qt writes it"_s.arg(uint(c), 4, 16, QChar(u'0'))));
    }
}

void TestUtf8::carriesALoneSurrogateOfUtf16AsOneCodePoint_data()
{
    QTest::addColumn<QString>("utf16");
    QTest::addColumn<QByteArray>("utf8");

    // The pair D840 DC00 is U+20000 and must become one four-byte sequence, not two three-byte
    // ones.
    QTest::newRow("a pair is one character") << u"a𠀀"_s << "a\xF0\xA0\x80\x80"_ba;
    QTest::newRow("a lone high surrogate") << QString(QChar(0xD800)) + u"中"_s << "\xED\xA0\x80中"_ba;
    QTest::newRow("a lone low surrogate") << u"中"_s + QChar(0xDC00) << "中\xED\xB0\x80"_ba;
    // The first D83D has no low surrogate after it and is written as ED A0 BD; the next D83D DE00
    // form a pair, (0x3D << 10) + 0x200 + 0x10000 = U+1F600, written F0 9F 98 80.
    QTest::newRow("two highs are two lone ones")
        << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << "\xED\xA0\xBD\xF0\x9F\x98\x80"_ba;
}

void TestUtf8::carriesALoneSurrogateOfUtf16AsOneCodePoint()
{
    QFETCH(QString, utf16);
    QFETCH(QByteArray, utf8);
    // QString's UTF-16 storage is viewed as char16_t, and the size is counted in code units.
    const std::string converted = Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t *>(utf16.utf16()), std::size_t(utf16.size())));
    QCOMPARE(QByteArray::fromStdString(converted), utf8);
}

void TestUtf8::writesHexadecimalInEitherCase_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("a code, upper case") << 0xD6D0u << 4 << false << "D6D0"_ba;
    // Digits are zero-padded on the left to the requested count.
    QTest::newRow("zero-padded") << 0x80u << 4 << false << "0080"_ba;
    // Higher digits beyond the count are dropped, so 0x12345 with 4 digits keeps 2345.
    QTest::newRow("only the last digits") << 0x12345u << 4 << false << "2345"_ba;
    QTest::newRow("a byte of bad input, lower case") << 0xFFu << 2 << true << "ff"_ba;
}

void TestUtf8::writesHexadecimalInEitherCase()
{
    QFETCH(uint, value);
    QFETCH(int, digits);
    QFETCH(bool, lower);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(HexText(value, digits, lower ? HexCase::Lower : HexCase::Upper)), text);
}

void TestUtf8::readsAHexadecimalDigitInEitherCase_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("value");

    // Each range is probed at its ends and at the ASCII characters just outside it: '/' 0x2F and
    // ':' 0x3A around the digits, '@' 0x40 and 'G' around 'A'..'F', and '`' 0x60 and 'g' around
    // 'a'..'f'; every non-digit must give -1.
    QTest::newRow("0") << uint(U'0') << 0;
    QTest::newRow("9") << uint(U'9') << 9;
    QTest::newRow("a") << uint(U'a') << 10;
    QTest::newRow("f") << uint(U'f') << 15;
    QTest::newRow("A") << uint(U'A') << 10;
    QTest::newRow("F") << uint(U'F') << 15;
    QTest::newRow("/ just before 0") << uint(U'/') << -1;
    QTest::newRow(": just after 9") << uint(U':') << -1;
    QTest::newRow("@ just before A") << uint(U'@') << -1;
    QTest::newRow("G just after F") << uint(U'G') << -1;
    QTest::newRow("` just before a") << uint(U'`') << -1;
    QTest::newRow("g just after f") << uint(U'g') << -1;
    // Full-width forms are digits to Unicode but not to this parser.
    QTest::newRow("full-width 0 is no digit") << uint(U'\uFF10') << -1;
    QTest::newRow("full-width A is no digit") << uint(U'\uFF21') << -1;
    // 0xB0 masked to seven bits is 0x30, '0', so a reader that dropped the top bit would wrongly
    // accept it.
    QTest::newRow("a byte above 7F") << 0xB0u << -1;
}

void TestUtf8::readsAHexadecimalDigitInEitherCase()
{
    QFETCH(uint, character);
    QFETCH(int, value);
    QCOMPARE(HexDigitValue(char32_t(character)), value);
}

// QTEST_GUILESS_MAIN runs the slots with a core application only; nothing here needs widgets.
QTEST_GUILESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
