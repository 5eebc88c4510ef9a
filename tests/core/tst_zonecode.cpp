/*
 * Tests the conversion among three forms of a character: the character itself, its two bytes in
 * code page 936, and its zone-and-position code text, in both directions. AnsiChar encodes one
 * UTF-16 code unit into the code page's bytes, and CharToZoneCode turns those bytes into the code
 * text or the NoZoneCode marker. ZoneCodeToChar turns a number back into text through the code
 * page. Table rows pin known cells and edge cases, while three sweeps, over every grid cell, every
 * code unit and every 16-bit code, check that the two directions agree. The last slot checks the
 * listing that writes each code unit's code beside it.
 */
#include "ZoneCode.h"
#include "codepage.h"

#include <QTest>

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
    void roundTripsEveryCellOfTheGrid();
    void everyCodeUnitGetsANumberInTheGridOrTheMarker();
    void everyCodeDecodesToACharacterWithThatCode();
    void listsEachCodeUnitWithItsCode_data();
    void listsEachCodeUnitWithItsCode();
};

void TestZoneCode::convertsBothWays_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");

    // D6 minus 160 is 54 and D0 minus 160 is 48, giving 5448; each byte is the zone or the
    // position plus 160.
    QTest::newRow("中 zone 54 position 48") << u"中"_s << QByteArray("\xD6\xD0") << u"5448"_s;
    QTest::newRow("国 zone 25 position 90") << u"国"_s << QByteArray("\xB9\xFA") << u"2590"_s;
    // Position 1 is written as 01, so the text is the zone followed by exactly two position
    // digits.
    QTest::newRow("啊 position below ten keeps two digits") << u"啊"_s << QByteArray("\xB0\xA1") << u"1601"_s;
    QTest::newRow("齄 last cell of the hanzi") << u"齄"_s << QByteArray("\xF7\xFE") << u"8794"_s;
    // Zone 1 has one digit, so its codes are three characters long and are not zero-padded to
    // four.
    QTest::newRow("、 zone 1 has three digits") << u"、"_s << QByteArray("\xA1\xA2") << u"102"_s;
    QTest::newRow("　 first cell of the grid") << u"\u3000"_s << QByteArray("\xA1\xA1") << u"101"_s;
    QTest::newRow("锑 zone 44 position 64") << u"锑"_s << QByteArray("\xCC\xE0") << u"4464"_s;
    QTest::newRow("é pinyin row") << u"é"_s << QByteArray("\xA8\xA6") << u"806"_s;
}

void TestZoneCode::convertsBothWays()
{
    QFETCH(QString, character);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);

    // AnsiChar takes one UTF-16 code unit; every row here is a single BMP character, so at(0) is
    // all of it.
    const AnsiChar ansi(character.at(0).unicode());
    QCOMPARE(ansi.bytes(), bytes);
    // The byte after the encoding must be zero, so data() can be read as a C string.
    QCOMPARE(ansi.data()[bytes.size()], '\0');
    QCOMPARE(CharToZoneCode(ansi.bytes()), code);
    // toUShort parses the expected text, so the same string drives both directions.
    QCOMPARE(ZoneCodeToChar(code.toUShort()), character);
}

void TestZoneCode::marksCharactersOutsideGb2312_data()
{
    QTest::addColumn<QString>("character");

    // 镕 is E9 46 in code page 936: the bare arithmetic would call it 7210, 瑾's code.
    QTest::newRow("GBK-only 镕 would collide with 瑾") << u"镕"_s;
    // Its second byte lies below A1, which no position of the grid can hold.
    QTest::newRow("GBK-only 丂 trail byte below A1") << u"丂"_s;
    QTest::newRow("ASCII letter") << u"a"_s;
    QTest::newRow("ASCII digit") << u"7"_s;
    QTest::newRow("space") << u" "_s;
    QTest::newRow("question mark itself") << u"?"_s;
    // Code page 936 holds the euro as one byte, so there is no second byte for a position.
    QTest::newRow("euro is a single byte in 936") << u"€"_s;
    QTest::newRow("not in the code page: Hangul") << u"한"_s;
    // A lone surrogate has no character in the code page; whatever AnsiChar gives for it must
    // still map to the marker.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD840));
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00));
    // NUL encodes to a zero byte, which CharToZoneCode treats as the end of its input.
    QTest::newRow("NUL") << QString(QChar(0));
}

void TestZoneCode::marksCharactersOutsideGb2312()
{
    QFETCH(QString, character);
    // The marker is converted with toString() to compare with the returned QString.
    QCOMPARE(CharToZoneCode(AnsiChar(character.at(0).unicode()).bytes()), NoZoneCode.toString());
}

void TestZoneCode::readsOnlyTheFirstTwoBytes()
{
    // Only the first two bytes count: D6 D0 give 5448, and the B9 FA after them are ignored.
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6\xD0\xB9\xFA")), u"5448"_s);
    // A single byte, or none at all, has no position and gives the marker.
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6")), NoZoneCode.toString());
    QCOMPARE(CharToZoneCode(QByteArrayView()), NoZoneCode.toString());
    // A zero byte ends the string even when more bytes follow it.
    QCOMPARE(CharToZoneCode(QByteArrayView("\xD6\0\xD0", 3)), NoZoneCode.toString());
}

void TestZoneCode::reducesCodesModulo65536()
{
    // The window hands over its 32-bit number reduced to 16 bits: 70000 is 4464.
    QCOMPARE(ZoneCodeToChar(static_cast<quint16>(70000)), u"锑"_s);
    // -1 cast to 16 bits is 65535, so both calls name the same code and must give the same text.
    QCOMPARE(ZoneCodeToChar(static_cast<quint16>(-1)), ZoneCodeToChar(65535));
}

void TestZoneCode::decodesCodesOutsideTheGridAsTheCodePageDoes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");

    // Codes whose zone or position is 0 or 95 lie outside 1..94, yet they are still decoded by
    // passing zone+160 and position+160 to the code page as bytes: 5400 gives D6 A0.
    QTest::newRow("position 0") << 5400 << QByteArray("\xD6\xA0");
    QTest::newRow("position 95") << 1695 << QByteArray("\xB0\xFF");
    QTest::newRow("zone 0") << 1 << QByteArray("\xA0\xA1");
    QTest::newRow("zone 95") << 9501 << QByteArray("\xFF\xA1");
    // 96 + 160 is 256, which wraps to a zero byte; the expected array stops at that zero, so 1696
    // decodes like a lone B0.
    QTest::newRow("position 96 wraps to byte 00") << 1696 << QByteArray("\xB0");
    // Zone 96 wraps the first byte to zero, leaving nothing to decode.
    QTest::newRow("zone 96 wraps to byte 00") << 9601 << QByteArray();
    // 65535 is zone 655, position 35: 655 + 160 = 815, and 815 mod 256 = 47 = 0x2F; 35 + 160 = 195
    // = 0xC3.
    QTest::newRow("largest code: zone 655 wraps to 0x2F") << 65535 << QByteArray("\x2F\xC3");
}

void TestZoneCode::decodesCodesOutsideTheGridAsTheCodePageDoes()
{
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    // AnsiToText decodes the expected bytes through the same code page, so the test holds whatever
    // that code page maps them to.
    QCOMPARE(ZoneCodeToChar(static_cast<quint16>(code)), AnsiToText(bytes));
}

void TestZoneCode::roundTripsEveryCellOfTheGrid()
{
    int cells = 0;
    for (int zone = 1; zone <= 94; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            const int code = zone * 100 + position;
            const QString character = ZoneCodeToChar(static_cast<quint16>(code));
            // Cells the code page does not map decode to the replacement character or to more than
            // one unit, and are not counted.
            if (character.size() != 1 || character.at(0) == QChar::ReplacementCharacter)
                continue;
            ++cells;
            const AnsiChar ansi(character.at(0).unicode());
            // The grid's rule is that the lead byte is zone+160 and the trail byte is
            // position+160; zone 16, position 1 is B0 A1.
            const char expected[2] = {static_cast<char>(zone + 160), static_cast<char>(position + 160)};
            QCOMPARE(ansi.bytes(), QByteArrayView(expected, 2));
            QCOMPARE(CharToZoneCode(ansi.bytes()), QString::number(code));
        }
    }
    // GB 2312 alone fills 7445 cells; code page 936 maps the user rows too.
    QVERIFY2(cells >= 7445, qPrintable(QString::number(cells)));
}

namespace {

// A code text is either the marker or a number whose zone and position are
// both in 1..94.
bool isGridCode(const QString &text, int *zone = nullptr, int *position = nullptr)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    // toInt accepts a sign and leading zeros, so texts such as +5448 or 05448 are rejected here,
    // since a code text is written with neither.
    if (!ok || text.startsWith(u'0') || text.startsWith(u'+'))
        return false;
    if (zone)
        *zone = code / 100;
    if (position)
        *position = code % 100;
    // Both parts are written out before the range test, and the result is false when either part
    // falls outside 1..94, as for 9500 or 1600.
    return code / 100 >= 1 && code / 100 <= 94 && code % 100 >= 1 && code % 100 <= 94;
}

} // namespace

void TestZoneCode::everyCodeUnitGetsANumberInTheGridOrTheMarker()
{
    // All 65536 code units, surrogates included, are encoded one at a time.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const AnsiChar ansi(static_cast<char16_t>(unit));
        // Every unit, whether mapped or not, must encode to one or two bytes.
        QVERIFY(ansi.bytes().size() == 1 || ansi.bytes().size() == 2);
        const QString code = CharToZoneCode(ansi.bytes());
        if (code == NoZoneCode)
            continue;
        int zone = 0;
        int position = 0;
        // Any text other than the marker must parse as a code inside the grid.
        QVERIFY2(isGridCode(code, &zone, &position), qPrintable(u"U+%1 gave %2"_s.arg(unit, 4, 16).arg(code)));
        // The number is exactly the unit's own bytes, so it cannot name another character.
        QCOMPARE(static_cast<unsigned char>(ansi.bytes()[0]), zone + 160);
        QCOMPARE(static_cast<unsigned char>(ansi.bytes()[1]), position + 160);
    }
}

void TestZoneCode::everyCodeDecodesToACharacterWithThatCode()
{
    for (int code = 0; code <= 0xFFFF; ++code) {
        // Every 16-bit code, in the grid or not, is decoded, and the result may be at most a
        // surrogate pair.
        const QString character = ZoneCodeToChar(static_cast<quint16>(code));
        QVERIFY(character.size() <= 2);
        // Codes that fail to decode, or that decode to more than one unit, are skipped.
        if (character.size() != 1 || character.at(0) == QChar::ReplacementCharacter)
            continue;
        const QString back = CharToZoneCode(AnsiChar(character.at(0).unicode()).bytes());
        if (back == NoZoneCode)
            continue;
        // Whatever number the listing gives that character, typing it back in
        // must give the same character.
        QVERIFY(isGridCode(back));
        QCOMPARE(ZoneCodeToChar(back.toUShort()), character);
    }
}

void TestZoneCode::listsEachCodeUnitWithItsCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listing");

    // Each UTF-16 code unit is followed by its code in parentheses, with nothing between one unit
    // and the next.
    QTest::newRow("the default text") << u"中国"_s << u"中(5448)国(2590)"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short codes") << u"啊、"_s << u"啊(1601)、(102)"_s;
    // ASCII and GBK-only characters are listed with the marker in place of a number.
    QTest::newRow("mixed with ASCII and GBK-only")
        << u"张a镕"_s << u"张(5337)a(%1)镕(%1)"_s.arg(NoZoneCode);
    // U+20000 is taken one code unit at a time, so each surrogate is listed alone with the marker.
    QTest::newRow("outside the BMP is two code units")
        << u"𠀀"_s << u"\xD840(%1)\xDC00(%1)"_s.arg(NoZoneCode);
}

void TestZoneCode::listsEachCodeUnitWithItsCode()
{
    QFETCH(QString, text);
    QFETCH(QString, listing);
    QCOMPARE(ZoneCodeListing(text), listing);
}

QTEST_GUILESS_MAIN(TestZoneCode)
#include "tst_zonecode.moc"
