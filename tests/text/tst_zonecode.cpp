/*
 * Checks conversions between characters and GB 2312 zone-position codes, where code = zone * 100 +
 * position with both from 1 to 94, and the code page bytes are 0xA0 + zone and 0xA0 + position.
 * Three roads are held against each other: the window's, which writes a character in code page 936
 * (AnsiChar) and reads the code from its bytes (CharToZoneCode), or turns a code back into bytes
 * and decodes them (ZoneCodeToChar); the table lookups behind the listing (ZoneCodeListing,
 * Gb2312Code, Gb2312Character); and the command line's Gb2312CharacterOfCode. glibc's GB2312
 * converter decides independently which cells hold characters. Several tests sweep every UTF-16
 * code unit or every 16-bit code, and the count of 7,445 characters pins the table's size.
 */
#include "ZoneCode.h"
#include "AnsiChar.h"
#include "Gb2312.h"
#include "CodePage.h"

#include <QTest>

#include <iconv.h>

#include <cerrno>

using namespace Qt::StringLiterals;

class TestZoneCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsBothWays_data();
    void convertsBothWays();
    void marksCharactersOutsideGb2312_data();
    void marksCharactersOutsideGb2312();
    void readsOnlyTheFirstTwoBytes();
    void reducesCodesModulo65536();
    void decodesCodesOutsideTheGridAsTheCodePageDoes_data();
    void decodesCodesOutsideTheGridAsTheCodePageDoes();
    void numbersExactlyTheCharactersGlibcCallsGb2312();
    void listingAgreesWithTheCodePageBytesForEveryCodeUnit();
    void everyListedCodeGivesItsCharacterBack();
    void everyCodeDecodesToACharacterWithThatCode();
    void givesTheWindowsCharacterForExactlyTheCodesOfGb2312();
    void writesTheStoredFormsOfACode_data();
    void writesTheStoredFormsOfACode();
    void listsEachCodeUnitWithItsCode_data();
    void listsEachCodeUnitWithItsCode();
};

// Rows pick digit counts: codes of zones 1 to 9 have three digits with no leading zero ("102",
// "806"), while a position below ten keeps two digits ("1601").
void TestZoneCode::convertsBothWays_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");

    QTest::newRow("中 zone 54 position 48") << u"中"_s << QByteArray("\xD6\xD0") << u"5448"_s;
    QTest::newRow("国 zone 25 position 90") << u"国"_s << QByteArray("\xB9\xFA") << u"2590"_s;
    QTest::newRow("啊 position below ten keeps two digits") << u"啊"_s << QByteArray("\xB0\xA1") << u"1601"_s;
    QTest::newRow("齄 last cell of the hanzi") << u"齄"_s << QByteArray("\xF7\xFE") << u"8794"_s;
    // Bytes A1 A2 give zone 0xA1 - 0xA0 = 1 and position 0xA2 - 0xA0 = 2, so the code is 1 * 100 +
    // 2 = 102.
    QTest::newRow("、 zone 1 has three digits") << u"、"_s << QByteArray("\xA1\xA2") << u"102"_s;
    QTest::newRow("　 first cell of the grid") << u"\u3000"_s << QByteArray("\xA1\xA1") << u"101"_s;
    QTest::newRow("锑 zone 44 position 64") << u"锑"_s << QByteArray("\xCC\xE0") << u"4464"_s;
    QTest::newRow("é pinyin row") << u"é"_s << QByteArray("\xA8\xA6") << u"806"_s;
}

// One round trip: character to code page bytes, bytes to code, code back to the same character.
void TestZoneCode::convertsBothWays()
{
    QFETCH(QString, character);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);

    const AnsiChar ansi(character.at(0).unicode());
    QCOMPARE(ansi.bytes(), bytes);
    // AnsiChar must keep a zero byte right after the character's bytes.
    QCOMPARE(ansi.data()[bytes.size()], '\0');
    QCOMPARE(CharToZoneCode(ansi.bytes()), code);
    QCOMPARE(ZoneCodeToChar(code.toUShort()), character);
}

void TestZoneCode::marksCharactersOutsideGb2312_data()
{
    QTest::addColumn<QString>("character");

    // 镕 is E9 46 in code page 936: the bare arithmetic would call it 7210, 瑾's code.
    QTest::newRow("GBK-only 镕 would collide with 瑾") << u"镕"_s;
    // Under bare arithmetic a trail byte under 0xA1 would give position 0 or less, so it must be
    // refused rather than computed.
    QTest::newRow("GBK-only 丂 trail byte below A1") << u"丂"_s;
    // Code page 936 puts these into cells that GB 2312 leaves empty.
    QTest::newRow("GBK's ɑ in the empty cell 0827") << u"ɑ"_s;
    QTest::newRow("GBK's ︵ in the empty cell 0664") << u"︵"_s;
    QTest::newRow("GBK's ⅰ in the empty cell 0201") << u"ⅰ"_s;
    QTest::newRow("private use U+E000 in the unassigned zone 10") << u"\uE000"_s;
    QTest::newRow("ASCII letter") << u"a"_s;
    QTest::newRow("ASCII digit") << u"7"_s;
    QTest::newRow("space") << u" "_s;
    QTest::newRow("question mark itself") << u"?"_s;
    // A single byte leaves no second byte to read a position from, so it gets no code either.
    QTest::newRow("euro is a single byte in 936") << u"€"_s;
    QTest::newRow("not in the code page: Hangul") << u"한"_s;
    // AnsiChar turns a lone surrogate into '?', so these rows must agree with the question mark
    // row.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD840));
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00));
    QTest::newRow("NUL") << QString(QChar(0));
}

void TestZoneCode::marksCharactersOutsideGb2312()
{
    QFETCH(QString, character);
    // Both roads must refuse: the code read from the bytes, and the listing, which wraps
    // NoZoneCode in parentheses after the character.
    QCOMPARE(CharToZoneCode(AnsiChar(character.at(0).unicode()).bytes()), NoZoneCode.toString());
    QCOMPARE(ZoneCodeListing(character), character + u'(' + NoZoneCode + u')');
}

// CharToZoneCode reads exactly two bytes: bytes after them are ignored, and fewer than two give
// NoZoneCode.
void TestZoneCode::readsOnlyTheFirstTwoBytes()
{
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6\xD0\xB9\xFA")), u"5448"_s);
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6")), NoZoneCode.toString());
    QCOMPARE(CharToZoneCode(QByteArrayView()), NoZoneCode.toString());
    // The byte after the first is read even when it is the terminator, and
    // D6 00 is no character.
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6\0\xD0", 3)), NoZoneCode.toString());
}

void TestZoneCode::reducesCodesModulo65536()
{
    // The window hands over its 32-bit number reduced to 16 bits: 70000 is 4464.
    QCOMPARE(ZoneCodeToChar(static_cast<quint16>(70000)), u"锑"_s);
}

// Codes outside the 1 to 94 grid are not refused: the bytes 0xA0 + zone and 0xA0 + position wrap
// modulo 256 and are decoded as the code page decodes them.
void TestZoneCode::decodesCodesOutsideTheGridAsTheCodePageDoes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("position 0") << 5400 << QByteArray("\xD6\xA0");
    QTest::newRow("position 95") << 1695 << QByteArray("\xB0\xFF");
    QTest::newRow("zone 0") << 1 << QByteArray("\xA0\xA1");
    QTest::newRow("zone 95") << 9501 << QByteArray("\xFF\xA1");
    // 0xA0 + 96 = 256 wraps to 00, and decoding stops at that zero byte, leaving only B0.
    QTest::newRow("position 96 wraps to byte 00") << 1696 << QByteArray("\xB0");
    QTest::newRow("zone 96 wraps to byte 00") << 9601 << QByteArray();
    // 65535 splits into zone 655 and position 35: 160 + 655 = 815, 815 - 3 * 256 = 47 = 0x2F, and
    // 160 + 35 = 195 = 0xC3.
    QTest::newRow("largest code: zone 655 wraps to 0x2F") << 65535 << QByteArray("\x2F\xC3");
    // Not a GB 2312 character, but the bytes the user asked for.
    QTest::newRow("GBK's ɑ in the empty cell 0827") << 827 << QByteArray("\xA8\xBB");
}

void TestZoneCode::decodesCodesOutsideTheGridAsTheCodePageDoes()
{
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    // The expected text comes from AnsiToText on the expected bytes, so the test follows the
    // platform's own decoding instead of fixed strings.
    QCOMPARE(ZoneCodeToChar(static_cast<quint16>(code)), AnsiToText(bytes));
}

namespace {

// glibc's GB2312 converter, a different artefact from the charmap the
// program's table is generated from: the character in one cell, or nothing
// when glibc calls the cell empty.
class GlibcGb2312
{
public:
    // iconv_open returns (iconv_t)-1 on failure, and isOpen tests for exactly that value; the test
    // using this class fails at once when it is not open.
    GlibcGb2312()
        : m_iconv(iconv_open("UTF-16LE", "GB2312"))
    {
    }
    ~GlibcGb2312()
    {
        if (isOpen())
            iconv_close(m_iconv);
    }
    // Copies are deleted: two copies would close the same descriptor twice.
    GlibcGb2312(const GlibcGb2312 &) = delete;
    GlibcGb2312 &operator=(const GlibcGb2312 &) = delete;

    bool isOpen() const { return m_iconv != reinterpret_cast<iconv_t>(-1); }

    // Returns an empty string when glibc cannot convert the cell, which the test takes to mean the
    // cell is empty.
    QString cell(int zone, int position)
    {
        char in[2] = {static_cast<char>(zone + 160), static_cast<char>(position + 160)};
        char16_t out[4] = {};
        char *inp = in;
        char *outp = reinterpret_cast<char *>(out);
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        // Calling iconv with null buffers resets the converter's state, so a failure on one cell
        // cannot carry over into the next.
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        // A cell converted only in part counts as empty as well.
        if (iconv(m_iconv, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return {};
        // The units written are the output bytes used divided by two.
        return QString::fromUtf16(out, (sizeof out - outLeft) / sizeof(char16_t));
    }

private:
    iconv_t m_iconv;
};

// Builds the listing's form "character(code)", as the rows of listsEachCodeUnitWithItsCode show
// it.
QString entry(QStringView character, const QString &code)
{
    return character.toString() + u'(' + code + u')';
}

// The two cells where code page 936 and the standard use different code
// points: both forms are GB 2312's character.
bool isStandardOnlyForm(char16_t unit)
{
    // These are the only units allowed to differ between glibc and code page 936 below, and the
    // only ones the listing numbers although their bytes give no code.
    return unit == u'\u30FB' || unit == u'\u2015';
}

} // namespace

// Walks all 94 × 94 cells and lets glibc decide which belong to GB 2312. A filled cell must get
// its code from the listing in both glibc's and the code page's form, from its bytes, and from
// Gb2312Character. An empty cell gets no code, and any character the code page puts in it is
// listed without one.
void TestZoneCode::numbersExactlyTheCharactersGlibcCallsGb2312()
{
    GlibcGb2312 glibc;
    QVERIFY2(glibc.isOpen(), "glibc has no GB2312 converter");

    int characters = 0;
    int gbkOnly = 0;
    for (int zone = 1; zone <= 94; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            const QString code = QString::number(zone * 100 + position);
            const QString standard = glibc.cell(zone, position);
            const char bytes[2] = {static_cast<char>(zone + 160), static_cast<char>(position + 160)};
            const QString codePage = AnsiToText(QByteArrayView(bytes, 2));
            const QString where = u"cell %1: glibc %2, code page 936 %3"_s.arg(code, standard, codePage);
            if (!standard.isEmpty()) {
                ++characters;
                // Each filled cell must be a single UTF-16 unit, so standard.at(0) below is the
                // whole character.
                QCOMPARE(standard.size(), 1);
                QVERIFY2(ZoneCodeListing(standard) == entry(standard, code), qPrintable(where));
                // Code page 936's form of the same cell, where it differs.
                QVERIFY2(ZoneCodeListing(codePage) == entry(codePage, code), qPrintable(where));
                QVERIFY2(codePage == standard || isStandardOnlyForm(standard.at(0).unicode()), qPrintable(where));
                QCOMPARE(CharToZoneCode(QByteArrayView(bytes, 2)), code);
                QCOMPARE(Gb2312Character(zone, position), standard.at(0).unicode());
            } else {
                QVERIFY2(CharToZoneCode(QByteArrayView(bytes, 2)) == NoZoneCode, qPrintable(where));
                QCOMPARE(Gb2312Character(zone, position), u'\0');
                // GBK's additions and the user-defined cells that code page
                // 936 fills in: a character, but not one of GB 2312.
                if (codePage.size() == 1 && codePage.at(0) != QChar::ReplacementCharacter) {
                    ++gbkOnly;
                    QVERIFY2(ZoneCodeListing(codePage) == entry(codePage, NoZoneCode.toString()), qPrintable(where));
                }
            }
        }
    }
    // The size of GB 2312's repertoire: one missing or extra table entry changes it.
    QCOMPARE(characters, 7445);
    // 33 GBK additions and 1,358 user-defined cells lie inside the grid.
    QCOMPARE(gbkOnly, 33 + 1358);
}

void TestZoneCode::listingAgreesWithTheCodePageBytesForEveryCodeUnit()
{
    // The listing looks characters up in a table; the window's other road goes
    // through the code page's bytes and CharToZoneCode. They must agree on
    // every code unit but the standard's two forms, which 936 cannot write.
    int numbered = 0;
    // The counter is an int: a char16_t would wrap after 0xFFFF and the loop would never end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar character(static_cast<char16_t>(unit));
        const QString listing = ZoneCodeListing(QStringView(&character, 1));
        if (isStandardOnlyForm(character.unicode())) {
            // The standard's two forms must get a code from the listing even though code page 936
            // cannot write them.
            QVERIFY(listing != entry(QStringView(&character, 1), NoZoneCode.toString()));
            ++numbered;
            continue;
        }
        const QString code = CharToZoneCode(AnsiChar(character.unicode()).bytes());
        QVERIFY2(listing == entry(QStringView(&character, 1), code),
                 qPrintable(u"U+%1 lists as %2, its bytes give %3"_s.arg(unit, 4, 16, QChar(u'0')).arg(listing, code)));
        if (code != NoZoneCode)
            ++numbered;
    }
    // 7,445 characters, two of them in two forms.
    QCOMPARE(numbered, 7447);
}

// Gb2312Code returns 0 for a unit outside GB 2312, and any other result must lie in the grid.
void TestZoneCode::everyListedCodeGivesItsCharacterBack()
{
    // What the listing shows, typed back into the window, gives the character
    // again; for the standard's two forms it gives code page 936's form.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const quint16 code = Gb2312Code(static_cast<char32_t>(unit));
        if (code == 0)
            continue;
        // code / 100 is the zone and code % 100 the position, each within 1 to 94.
        QVERIFY(code / 100 >= 1 && code / 100 <= 94 && code % 100 >= 1 && code % 100 <= 94);
        const QString back = ZoneCodeToChar(code);
        if (isStandardOnlyForm(static_cast<char16_t>(unit)))
            QCOMPARE(back, QString(QChar(code == 104 ? u'\u00B7' : u'\u2014')));
        else
            QVERIFY2(
                back == QString(QChar(static_cast<char16_t>(unit))),
                qPrintable(u"U+%1 lists as %2, which gives %3"_s.arg(unit, 4, 16, QChar(u'0')).arg(code).arg(back)));
    }
    // Gb2312Code takes a char32_t, and anything outside the BMP must give 0.
    QCOMPARE(Gb2312Code(U'\U00020000'), quint16(0));
}

// Goes from codes to characters and back again. Results of more than one unit, the replacement
// character and characters without a code are skipped, since any bytes decode to something.
void TestZoneCode::everyCodeDecodesToACharacterWithThatCode()
{
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QString character = ZoneCodeToChar(static_cast<quint16>(code));
        // Two bytes decode to at most two units.
        QVERIFY(character.size() <= 2);
        if (character.size() != 1 || character.at(0) == QChar::ReplacementCharacter)
            continue;
        const QString back = CharToZoneCode(AnsiChar(character.at(0).unicode()).bytes());
        if (back == NoZoneCode)
            continue;
        // Whatever number the listing gives that character, typing it back in
        // must give the same character.
        QCOMPARE(ZoneCodeToChar(back.toUShort()), character);
    }
}

void TestZoneCode::givesTheWindowsCharacterForExactlyTheCodesOfGb2312()
{
    // The command line's reverse lookup has no code page: for every code that
    // names a GB 2312 character it must give what the window gives through
    // code page 936, and for every other number nothing (no reduction modulo
    // 65536, no empty cell, no GBK addition).
    int characters = 0;
    // From -1 to 70000 covers a negative number, zero, the grid, and numbers above 65535 that
    // would land in the grid if they were reduced.
    for (qint64 code = -1; code <= 70000; ++code) {
        const char16_t character = Gb2312CharacterOfCode(code);
        // Codes 101 to 9494 keep the zone within 1 to 94; the position check excludes 00 and 95 to
        // 99.
        const bool inGrid = code >= 101 && code <= 9494 && code % 100 >= 1 && code % 100 <= 94;
        const bool isCode = inGrid && Gb2312Character(int(code / 100), int(code % 100)) != 0;
        QVERIFY2((character != 0) == isCode, qPrintable(QString::number(code)));
        if (character == 0)
            continue;
        ++characters;
        QVERIFY2(QString(QChar(character)) == ZoneCodeToChar(static_cast<quint16>(code)),
                 qPrintable(QString::number(code)));
        // Gb2312Code must invert the lookup exactly.
        QCOMPARE(Gb2312Code(character), quint16(code));
    }
    QCOMPARE(characters, 7445);
    // 65536 * 1000 is a multiple of 65536, so a reduction would turn this number into 5448 (中); it
    // must give nothing.
    QCOMPARE(Gb2312CharacterOfCode(qint64(5448) + 65536 * 1000), u'\0');
}

// Each code has four stored forms: internal bytes 0xA0 + zone and 0xA0 + position, national bytes
// 0x20 + each (5448 gives 0x56 0x50), the listed decimal, and the tabulated decimal padded to four
// digits.
void TestZoneCode::writesTheStoredFormsOfACode_data()
{
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<QByteArray>("internal");
    QTest::addColumn<QByteArray>("national");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<QByteArray>("tabulated");

    QTest::newRow("中") << 5448u << QByteArray("\xD6\xD0") << QByteArray("\x56\x50") << "5448"_ba
                        << "5448"_ba;
    QTest::newRow("zone 1 lists three digits, tabulates four")
        << 104u << QByteArray("\xA1\xA4") << QByteArray("\x21\x24") << "104"_ba
        << "0104"_ba;
    QTest::newRow("齄, the last hanzi") << 8794u << QByteArray("\xF7\xFE") << QByteArray("\x77\x7E") << "8794"_ba
                                        << "8794"_ba;
    // 160 + 96 = 256 wraps to 00, while the national zone byte is 32 + 96 = 0x80.
    QTest::newRow("bytes wrap modulo 256 outside the grid")
        << 9601u << QByteArray("\x00\xA1", 2) << QByteArray("\x80\x21") << "9601"_ba
        << "9601"_ba;
}

void TestZoneCode::writesTheStoredFormsOfACode()
{
    QFETCH(unsigned, code);
    QFETCH(QByteArray, internal);
    QFETCH(QByteArray, national);
    QFETCH(QByteArray, listed);
    QFETCH(QByteArray, tabulated);

    // Turns the two-byte std::array into a QByteArray so QCOMPARE prints both sides on failure.
    const auto bytes = [](std::array<unsigned char, 2> pair) {
        return QByteArray(reinterpret_cast<const char *>(pair.data()), 2);
    };
    QCOMPARE(bytes(ZoneCodeBytes(code)), internal);
    QCOMPARE(bytes(ZoneCodeBytes(code, NationalCodeOffset)), national);
    char text[8] = {};
    // WriteZoneCode returns the end of what it wrote, so subtracting text gives the length.
    QCOMPARE(QByteArray(text, WriteZoneCode(text, code) - text), listed);
    QCOMPARE(QByteArray(text, WriteZoneCode(text, code, 4) - text), tabulated);
    // Reading the bytes back is checked only for codes of GB 2312 characters, so the 9601 row
    // skips it.
    if (Gb2312CharacterOfCode(code) != 0)
        QCOMPARE(ZoneCodeOfBytes(internal[0], internal[1]), quint16(code));
}

void TestZoneCode::listsEachCodeUnitWithItsCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listing");

    QTest::newRow("the default text") << u"中国"_s << u"中(5448)国(2590)"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short codes") << u"啊、"_s << u"啊(1601)、(102)"_s;
    QTest::newRow("mixed with ASCII and GBK-only") << u"张a镕"_s << u"张(5337)a(%1)镕(%1)"_s.arg(NoZoneCode);
    QTest::newRow("GBK's additions in empty cells")
        << u"ɑ︵ⅰ\uE000"_s << u"ɑ(%1)︵(%1)ⅰ(%1)\uE000(%1)"_s.arg(NoZoneCode);
    QTest::newRow("0104 and 0110 in the standard's form") << u"・―"_s << u"・(104)―(110)"_s;
    QTest::newRow("0104 and 0110 in code page 936's form") << u"·—"_s << u"·(104)—(110)"_s;
    // The listing works per code unit: U+20000 becomes two surrogates, each listed without a code.
    QTest::newRow("outside the BMP is two code units") << u"𠀀"_s << u"\xD840(%1)\xDC00(%1)"_s.arg(NoZoneCode);
}

void TestZoneCode::listsEachCodeUnitWithItsCode()
{
    QFETCH(QString, text);
    QFETCH(QString, listing);
    QCOMPARE(ZoneCodeListing(text), listing);
}

QTEST_GUILESS_MAIN(TestZoneCode)
#include "tst_zonecode.moc"
