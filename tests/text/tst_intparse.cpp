/*
 * Checks four integer readers against one shared table of accepted and rejected texts: TryStrToInt
 * and StrToInt on QString, and ParseInteger and IsIntegerText on the UTF-8 bytes the command line
 * receives. Every accepted row must give the same value from all four. Every rejected row must
 * give nullopt from both optional readers and make StrToInt throw an EConvertError whose message
 * quotes the input. IsIntegerText is true for a rejected row only when the text is written as a
 * number that overflows 32 bits.
 */
#include "IntegerSyntax.h"
#include "Exceptions.h"
#include "IntParse.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestIntParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsNumbers_data();
    void acceptsNumbers();
    void rejectsEverythingElseWithTheMessageQuotingTheInput_data();
    void rejectsEverythingElseWithTheMessageQuotingTheInput();
};

// The accepted syntax is leading spaces, at most one sign, then decimal digits, or hex digits of
// either case after one of the prefixes $, x, X, 0x or 0X.
void TestIntParse::acceptsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << u"1601"_s << 1601;
    QTest::newRow("leading zero") << u"0102"_s << 102;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("leading spaces") << u"  1601"_s << 1601;
    QTest::newRow("plus sign") << u"+1601"_s << 1601;
    QTest::newRow("minus one") << u"-1"_s << -1;
    QTest::newRow("spaces then sign") << u" -5"_s << -5;
    QTest::newRow("dollar hex") << u"$641"_s << 0x641;
    QTest::newRow("x hex") << u"x641"_s << 0x641;
    QTest::newRow("X hex lower digits") << u"Xff"_s << 255;
    QTest::newRow("0x hex") << u"0x641"_s << 0x641;
    QTest::newRow("0X hex upper digits") << u"0XFF"_s << 255;
    // The sign comes before the prefix, so "-$10" reads as minus sixteen.
    QTest::newRow("negative hex") << u"-$10"_s << -16;
    QTest::newRow("int max") << u"2147483647"_s << 2147483647;
    // Written as -2147483647 - 1 because 2147483648 alone does not fit in an int, so negating that
    // literal would not give an int.
    QTest::newRow("int min") << u"-2147483648"_s << int(-2147483647 - 1);
    QTest::newRow("hex int max") << u"$7FFFFFFF"_s << 2147483647;
    QTest::newRow("many leading zeros") << u"000000000000001"_s << 1;
}

void TestIntParse::acceptsNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // Wrapping value in std::optional lets QCOMPARE compare the optionals directly, so a nullopt
    // result fails with both sides printed.
    QCOMPARE(TryStrToInt(text), std::optional<qint32>(value));
    QCOMPARE(StrToInt(text), value);
    // The command line reads the same rules from UTF-8 bytes.
    QCOMPARE(ParseInteger(text.toStdString()), std::optional<qint32>(value));
    // Accepted text is always written as a number, so this must hold on every accepted row.
    QVERIFY(IsIntegerText(text.toStdString()));
}

void TestIntParse::rejectsEverythingElseWithTheMessageQuotingTheInput_data()
{
    // Each message wraps the input as typed, tabs and spaces included, between two apostrophes on
    // each side, with nothing escaped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Written as a number, only too large for 32 bits: the command line
    // refuses it as a code out of range, not as text.
    QTest::addColumn<bool>("writtenAsNumber");

    QTest::newRow("letters") << u"abc"_s << u"''abc'' is not a valid integer value"_s << false;
    QTest::newRow("empty") << QString() << u"'''' is not a valid integer value"_s << false;
    QTest::newRow("only spaces") << u"   "_s << u"''   '' is not a valid integer value"_s << false;
    QTest::newRow("trailing space") << u"1601 "_s << u"''1601 '' is not a valid integer value"_s << false;
    QTest::newRow("leading tab") << u"\t1601"_s << u"''\t1601'' is not a valid integer value"_s << false;
    QTest::newRow("sign alone") << u"-"_s << u"''-'' is not a valid integer value"_s << false;
    QTest::newRow("space after sign") << u"- 1"_s << u"''- 1'' is not a valid integer value"_s << false;
    QTest::newRow("two signs") << u"+-1"_s << u"''+-1'' is not a valid integer value"_s << false;
    QTest::newRow("prefix alone") << u"$"_s << u"''$'' is not a valid integer value"_s << false;
    QTest::newRow("0x alone") << u"0x"_s << u"''0x'' is not a valid integer value"_s << false;
    QTest::newRow("hex digit without prefix") << u"1a"_s << u"''1a'' is not a valid integer value"_s << false;
    QTest::newRow("g after a prefix") << u"$64g"_s << u"''$64g'' is not a valid integer value"_s << false;
    QTest::newRow("decimal point") << u"16.1"_s << u"''16.1'' is not a valid integer value"_s << false;
    // Only ASCII digits count: full-width and Arabic-Indic digits are refused even though they are
    // Unicode digits.
    QTest::newRow("full-width digits") << u"１６０１"_s << u"''１６０１'' is not a valid integer value"_s << false;
    QTest::newRow("Arabic-Indic digits") << u"١٢"_s << u"''١٢'' is not a valid integer value"_s << false;
    QTest::newRow("one past int max") << u"2147483648"_s << u"''2147483648'' is not a valid integer value"_s << true;
    QTest::newRow("one past int min") << u"-2147483649"_s << u"''-2147483649'' is not a valid integer value"_s << true;
    QTest::newRow("hex past int max") << u"$80000000"_s << u"''$80000000'' is not a valid integer value"_s << true;
    QTest::newRow("huge") << u"99999999999999999999999"_s
                          << u"''99999999999999999999999'' is not a valid integer value"_s << true;
    // Markup is neither interpreted nor stripped: the message quotes it verbatim.
    QTest::newRow("markup is just text") << u"<b>1"_s << u"''<b>1'' is not a valid integer value"_s << false;
}

void TestIntParse::rejectsEverythingElseWithTheMessageQuotingTheInput()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, writtenAsNumber);
    QCOMPARE(TryStrToInt(text), std::nullopt);
    QCOMPARE(ParseInteger(text.toStdString()), std::nullopt);
    QCOMPARE(IsIntegerText(text.toStdString()), writtenAsNumber);
    // Reaching QFAIL means StrToInt returned a value for text every other reader refused.
    try {
        StrToInt(text);
        QFAIL("no exception");
    } catch (const EConvertError &error) {
        QCOMPARE(error.Message(), message);
    }
}

QTEST_GUILESS_MAIN(TestIntParse)
#include "tst_intparse.moc"
