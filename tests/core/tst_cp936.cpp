#include "Cp936.h"

#include <QTest>

#include <unicode/ucnv.h>

#include <memory>

using namespace Qt::StringLiterals;

// The generated table of code page 936 against ICU's windows-936-2000, the
// converter the window decodes with, on every sequence in both directions.
class TestCp936 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void decodesEverySequenceAsIcuDoes();
    void refusesPairsWhoseTrailByteIsNone();
    void encodesEveryCharacterAsIcuDoes();
    void knowsTheCellsThatTellCodePagesApart_data();
    void knowsTheCellsThatTellCodePagesApart();

private:
    struct Closer
    {
        void operator()(UConverter *converter) const noexcept { ucnv_close(converter); }
    };
    std::unique_ptr<UConverter, Closer> m_icu;

    // ICU's character for bytes, or -1 when it calls them illegal or unassigned.
    int icuDecode(const char *bytes, int size);
    // ICU's bytes for a character (as Cp936Sequence::value gives them), or -1.
    int icuEncode(char32_t character);
};

void TestCp936::initTestCase()
{
    UErrorCode error = U_ZERO_ERROR;
    m_icu.reset(ucnv_open("windows-936-2000", &error));
    QVERIFY2(U_SUCCESS(error), u_errorName(error));
    // Stop at anything unmapped instead of writing a substitute.
    ucnv_setToUCallBack(m_icu.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(m_icu.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    QVERIFY2(U_SUCCESS(error), u_errorName(error));
}

int TestCp936::icuDecode(const char *bytes, int size)
{
    UErrorCode error = U_ZERO_ERROR;
    UChar out[4];
    ucnv_resetToUnicode(m_icu.get());
    const int32_t written = ucnv_toUChars(m_icu.get(), out, 4, bytes, size, &error);
    if (U_FAILURE(error) || written != 1)
        return -1;
    return out[0];
}

int TestCp936::icuEncode(char32_t character)
{
    UErrorCode error = U_ZERO_ERROR;
    UChar in[2];
    int32_t length = 0;
    if (character > 0xFFFF) {
        in[length++] = static_cast<UChar>(0xD7C0 + (character >> 10));
        in[length++] = static_cast<UChar>(0xDC00 | (character & 0x3FF));
    } else {
        in[length++] = static_cast<UChar>(character);
    }
    char out[8];
    ucnv_resetFromUnicode(m_icu.get());
    const int32_t written = ucnv_fromUChars(m_icu.get(), out, sizeof out, in, length, &error);
    // ICU writes nothing, and reports nothing, for the default ignorable
    // characters it cannot map (U+200B, U+FE0F and the like): no bytes either.
    if (U_FAILURE(error) || written == 0)
        return -1;
    int value = 0;
    for (int i = 0; i < written; ++i)
        value = value << 8 | static_cast<unsigned char>(out[i]);
    return value;
}

void TestCp936::decodesEverySequenceAsIcuDoes()
{
    int privateUse = 0;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const char in[1] = {static_cast<char>(byte)};
        const int icu = byte == 0 ? 0 : icuDecode(in, 1); // ICU gives nothing for an empty string
        const std::optional<char16_t> ours = Cp936SingleByte(static_cast<unsigned char>(byte));
        QVERIFY2(ours.has_value() == (icu >= 0), qPrintable(QString::number(byte, 16)));
        if (ours) {
            QCOMPARE(int(*ours), icu);
            privateUse += IsPrivateUse(*ours);
        }
        QCOMPARE(IsCp936LeadByte(static_cast<unsigned char>(byte)), !ours.has_value());
    }
    int pairs = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const int icu = icuDecode(in, 2);
            const char16_t ours = Cp936Character(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            QVERIFY2(int(ours) == (icu < 0 ? 0 : icu), qPrintable(u"%1%2: ICU %3, table %4"_s.arg(lead, 2, 16)
                                                                      .arg(trail, 2, 16)
                                                                      .arg(icu, 4, 16)
                                                                      .arg(int(ours), 4, 16)));
            pairs += ours != 0;
            privateUse += IsPrivateUse(ours);
        }
    }
    // Every pair is a character, the user-defined ones in the Private Use Area.
    QCOMPARE(pairs, 126 * 190);
    QCOMPARE(privateUse, 2149 + 1); // the byte 0xFF on its own is U+F8F5
}

void TestCp936::refusesPairsWhoseTrailByteIsNone()
{
    for (int lead = 0; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const bool pair = lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
            if (!pair)
                QCOMPARE(Cp936Character(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)), u'\0');
        }
    }
}

void TestCp936::encodesEveryCharacterAsIcuDoes()
{
    int encoded = 0;
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        // ICU is slow on the supplementary planes; code page 936 has nothing
        // there, so a sample of each plane's start does.
        if (character > 0xFFFF && (character & 0xFFFF) > 0xFF)
            continue;
        const Cp936Sequence ours = Cp936Bytes(character);
        const int icu = icuEncode(character);
        QVERIFY2(int(ours.empty() ? -1 : int(ours.value())) == icu,
                 qPrintable(u"U+%1: ICU %2, table %3"_s.arg(uint(character), 4, 16, QChar(u'0'))
                                .arg(icu, 0, 16)
                                .arg(ours.value(), 0, 16)));
        if (ours.empty())
            continue;
        ++encoded;
        // The way back gives the character again.
        const char16_t back = ours.size == 1 ? *Cp936SingleByte(ours.bytes[0])
                                             : Cp936Character(ours.bytes[0], ours.bytes[1]);
        QCOMPARE(char32_t(back), character);
    }
    // 128 ASCII, the euro sign, U+F8F5 and the 23,940 pairs.
    QCOMPARE(encoded, 128 + 2 + 126 * 190);
}

void TestCp936::knowsTheCellsThatTellCodePagesApart_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<uint>("bytes");

    QTest::newRow("中 is its GB 2312 internal code") << uint(u'中') << 0xD6D0u;
    QTest::newRow("GBK-only 镕 outside the grid") << uint(u'镕') << 0xE946u;
    QTest::newRow("丂 has the smallest pair") << uint(u'丂') << 0x8140u;
    QTest::newRow("€ is a single byte") << uint(u'€') << 0x80u;
    QTest::newRow("U+F8F5 is the single byte FF") << 0xF8F5u << 0xFFu;
    QTest::newRow("code page form of 0104") << 0x00B7u << 0xA1A4u;
    QTest::newRow("code page form of 0110") << 0x2014u << 0xA1AAu;
    QTest::newRow("standard form of 0104 has no bytes") << 0x30FBu << 0u;
    QTest::newRow("standard form of 0110 is a GBK addition outside the grid") << 0x2015u << 0xA844u;
    QTest::newRow("GBK's ⅰ in the empty cell 0201") << uint(u'ⅰ') << 0xA2A1u;
    QTest::newRow("user-defined cell 1001 is private use") << 0xE000u << 0xAAA1u;
    QTest::newRow("Hangul has no bytes") << uint(u'한') << 0u;
    QTest::newRow("outside the BMP has no bytes") << 0x20000u << 0u;
}

void TestCp936::knowsTheCellsThatTellCodePagesApart()
{
    QFETCH(uint, character);
    QFETCH(uint, bytes);
    const Cp936Sequence sequence = Cp936Bytes(character);
    QCOMPARE(sequence.empty() ? 0u : sequence.value(), bytes);
    QCOMPARE(int(sequence.size), bytes == 0 ? 0 : bytes < 0x100 ? 1 : 2);
}

QTEST_GUILESS_MAIN(TestCp936)
#include "tst_cp936.moc"
