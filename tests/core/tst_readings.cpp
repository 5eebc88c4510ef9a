/*
 * Checks the Mandarin readings table and the pinyin search built on it. HanziReadings is looked up
 * both by code point and by GB 2312 zone and position, and gives space-separated UTF-8 readings,
 * or an empty view when there are none. ParsePinyin turns typed text into a PinyinSyllable of
 * letters and tone, and HasReading matches such a syllable against a readings string. Each data
 * function feeds its rows to the test of the same name through QFETCH. The generator check runs
 * only in builds that define READINGS_GENERATOR and READINGS_TABLE.
 */
#include "Gb2312.h"
#include "Readings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The Mandarin readings of the GB 2312 hanzi and the pinyin they are searched
// by: the checked-in table against its generator, and the readings a user
// expects.
class TestReadings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatorReproducesTheCheckedInTable();
    void givesTheDictionaryReadings_data();
    void givesTheDictionaryReadings();
    void givesEveryHanziAReadingThatCanBeSearched();
    void readsPinyinAsTyped_data();
    void readsPinyinAsTyped();
    void matchesReadingsByLettersAndTone_data();
    void matchesReadingsByLettersAndTone();
};

void TestReadings::generatorReproducesTheCheckedInTable()
{
#ifndef READINGS_GENERATOR
    // Without READINGS_GENERATOR the check is skipped rather than failed, so builds without the
    // script still pass.
    QSKIP("the generator is a shell script for Linux");
#else
    const QString unihan = u"/usr/share/unicode/Unihan_Readings.txt.bz2"_s;
    if (!QFile::exists(unihan))
        QSKIP("Unihan is not installed (Debian package unicode-data)");
    // The generator writes into a temporary directory that is removed with dir, so the checked-in
    // table is only read, never overwritten.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(u"readings-table.inc"_s);
    QProcess generator;
    generator.start(QStringLiteral(READINGS_GENERATOR), {unihan, out});
    // waitForFinished returns false if the script fails to start or runs past 60 seconds, and
    // either case fails the test.
    QVERIFY(generator.waitForFinished(60000));
    // Standard error is read before the exit check so that its text explains any failure.
    const QByteArray report = generator.readAllStandardError();
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0, report.constData());
    // The counts the generator reports for each source.
    QVERIFY2(report.contains("6763 hanzi: 6638 from kTGHZ2013, 60 from kXHC1983, 65 from kMandarin"),
             report.constData());

    QFile generated(out);
    QFile checkedIn(QStringLiteral(READINGS_TABLE));
    QVERIFY(generated.open(QIODevice::ReadOnly));
    QVERIFY(checkedIn.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so any change in order, spacing or line endings counts as a
    // difference.
    QVERIFY2(generated.readAll() == checkedIn.readAll(),
             "core/readings-table.inc differs from what the generator writes");
#endif
}

void TestReadings::givesTheDictionaryReadings_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("readings");

    // The expected readings are compared as one exact string, so their order matters as well as
    // their spelling.
    QTest::newRow("中 two readings, the usual first") << u"中"_s << u"zhōng zhòng"_s;
    QTest::newRow("啊 all five tones") << u"啊"_s << u"ā á ǎ à a"_s;
    QTest::newRow("行 several, in the dictionary's order") << u"行"_s << u"háng héng xíng"_s;
    QTest::newRow("和 six readings") << u"和"_s << u"hé hè hú huó huò huo"_s;
    QTest::newRow("亍 opens level 2") << u"亍"_s << u"chù"_s;
    QTest::newRow("齄 the last hanzi") << u"齄"_s << u"zhā"_s;
    QTest::newRow("嗯 a syllable without vowel") << u"嗯"_s << u"ńg ňg ǹg"_s;
    // For characters without readings the empty view becomes an empty QString, which compares
    // equal to the null QString() in these rows.
    QTest::newRow("a symbol has none") << u"、"_s << QString();
    QTest::newRow("GBK-only 镕 has none") << u"镕"_s << QString();
    QTest::newRow("ASCII has none") << u"a"_s << QString();
}

void TestReadings::givesTheDictionaryReadings()
{
    QFETCH(QString, character);
    QFETCH(QString, readings);
    // Only the first UTF-16 unit is looked up; every row's character lies in the BMP, so that unit
    // is the whole character.
    const std::string_view found = HanziReadings(char32_t(character.at(0).unicode()));
    QCOMPARE(QString::fromUtf8(found.data(), qsizetype(found.size())), readings);
}

void TestReadings::givesEveryHanziAReadingThatCanBeSearched()
{
    int hanzi = 0;
    int several = 0;
    // Walks the full 94 by 94 grid. Readings must exist exactly at the hanzi, meaning zones 16 to
    // 87 where Gb2312Character is nonzero, so symbols and empty cells must give none.
    for (int zone = 1; zone <= 94; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            const std::string_view readings = HanziReadings(zone, position);
            const bool isHanzi = zone >= 16 && zone <= 87 && Gb2312Character(zone, position) != 0;
            QCOMPARE(!readings.empty(), isHanzi);
            if (!isHanzi)
                continue;
            ++hanzi;
            several += readings.find(' ') != std::string_view::npos;
            // A lookup by code point must return the same readings as the lookup by zone and
            // position.
            QCOMPARE(HanziReadings(char32_t(Gb2312Character(zone, position))), readings);
            // Each reading reads as pinyin and is found by itself.
            std::string_view rest = readings;
            while (!rest.empty()) {
                // For "zhōng zhòng" the first pass takes "zhōng" (6 bytes) and drops 7, leaving
                // "zhòng". The last pass finds npos, so substr takes everything left, and min
                // keeps remove_prefix from going past the end.
                const std::string_view reading = rest.substr(0, rest.find(' '));
                rest.remove_prefix(std::min(rest.size(), reading.size() + 1));
                const std::optional<PinyinSyllable> syllable = ParsePinyin(reading);
                QVERIFY2(syllable, std::string(reading).c_str());
                QVERIFY(HasReading(readings, *syllable));
            }
        }
    }
    // 6763 is the hanzi count that the generator also reports.
    QCOMPARE(hanzi, 6763);
    // Only a lower bound is checked, so a small change to the table does not break this test.
    QVERIFY2(several > 500, QByteArray::number(several));
}

void TestReadings::readsPinyinAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters"); // empty: not pinyin
    QTest::addColumn<int>("tone");

    QTest::newRow("no tone") << u"zhong"_s << u"zhong"_s << 0;
    QTest::newRow("tone mark") << u"zhōng"_s << u"zhong"_s << 1;
    QTest::newRow("tone number") << u"zhong4"_s << u"zhong"_s << 4;
    QTest::newRow("neutral tone number") << u"ma5"_s << u"ma"_s << 5;
    QTest::newRow("mark and number agree") << u"zhōng1"_s << u"zhong"_s << 1;
    QTest::newRow("upper case letters and mark") << u"ZHŌNG"_s << u"zhong"_s << 1;
    QTest::newRow("combining caron") << u"ha\u030Co"_s << u"hao"_s << 3;
    // The spelling writes ü as v, except after j and x in these rows, where it is written u.
    QTest::newRow("ü") << u"lü"_s << u"lv"_s << 0;
    QTest::newRow("v for ü") << u"lv"_s << u"lv"_s << 0;
    QTest::newRow("u: for ü") << u"lu:"_s << u"lv"_s << 0;
    QTest::newRow("marked ü") << u"lǘ"_s << u"lv"_s << 2;
    QTest::newRow("upper case Ü") << u"NÜ3"_s << u"nv"_s << 3;
    QTest::newRow("lu stays lu") << u"lu"_s << u"lu"_s << 0;
    QTest::newRow("lue is lüe") << u"lue4"_s << u"lve"_s << 4;
    QTest::newRow("ü after j is written u") << u"jü"_s << u"ju"_s << 0;
    QTest::newRow("v after x is written u") << u"xv2"_s << u"xu"_s << 2;
    QTest::newRow("marked n") << u"ňg"_s << u"ng"_s << 3;
    QTest::newRow("marked m") << u"ḿ"_s << u"m"_s << 2;
    QTest::newRow("six letters") << u"zhuang"_s << u"zhuang"_s << 0;
    // Six letters is the longest spelling accepted, so seven letters give no syllable.
    QTest::newRow("seven letters are too many") << u"zhuangg"_s << QString() << 0;
    QTest::newRow("mark and number disagree") << u"zhōng2"_s << QString() << 0;
    QTest::newRow("two marks") << u"āá"_s << QString() << 0;
    QTest::newRow("tone 6") << u"zhong6"_s << QString() << 0;
    QTest::newRow("digit inside") << u"zh1ong"_s << QString() << 0;
    QTest::newRow("number alone") << u"1"_s << QString() << 0;
    QTest::newRow("colon without u") << u"la:"_s << QString() << 0;
    QTest::newRow("space inside") << u"zhong guo"_s << QString() << 0;
    QTest::newRow("a hanzi") << u"中"_s << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
}

void TestReadings::readsPinyinAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    QFETCH(int, tone);

    const QByteArray utf8 = text.toUtf8();
    const std::optional<PinyinSyllable> syllable = ParsePinyin(std::string_view(utf8.constData(), size_t(utf8.size())));
    // An empty letters column means ParsePinyin must return no value at all.
    QCOMPARE(syllable.has_value(), !letters.isEmpty());
    if (!syllable)
        return;
    QCOMPARE(QString::fromLatin1(syllable->spelling().data(), qsizetype(syllable->spelling().size())), letters);
    // Tone 0 means none was typed, and 1 to 5 are the tones, with 5 the neutral one.
    QCOMPARE(int(syllable->tone), tone);
}

void TestReadings::matchesReadingsByLettersAndTone_data()
{
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");

    // A query without a tone matches a reading of any tone. A query with a tone needs a reading of
    // exactly that tone, and an unmarked reading counts as tone 5.
    QTest::newRow("any tone without one given") << u"zhōng zhòng"_s << u"zhong"_s << true;
    QTest::newRow("the second reading") << u"zhōng zhòng"_s << u"zhong4"_s << true;
    QTest::newRow("a tone it lacks") << u"zhōng zhòng"_s << u"zhong3"_s << false;
    QTest::newRow("unmarked is neutral") << u"ā á ǎ à a"_s << u"a5"_s << true;
    QTest::newRow("neutral it lacks") << u"āi ài"_s << u"ai5"_s << false;
    // Letters must match a whole reading, so neither a prefix nor a longer spelling matches.
    QTest::newRow("no prefix match") << u"zhōng"_s << u"zho"_s << false;
    QTest::newRow("no longer match") << u"zhōng"_s << u"zhongg"_s << false;
    QTest::newRow("lü is not lu") << u"lǘ"_s << u"lu"_s << false;
    QTest::newRow("vowel first") << u"ē"_s << u"e"_s << true;
    QTest::newRow("empty readings") << QString() << u"a"_s << false;
}

void TestReadings::matchesReadingsByLettersAndTone()
{
    QFETCH(QString, readings);
    QFETCH(QString, query);
    QFETCH(bool, matches);

    const QByteArray text = readings.toUtf8();
    const std::optional<PinyinSyllable> syllable = ParsePinyin(query.toStdString());
    // Every query row is meant to parse, so a failure here points at the row, not at HasReading.
    QVERIFY(syllable);
    QCOMPARE(HasReading(std::string_view(text.constData(), size_t(text.size())), *syllable), matches);
}

QTEST_GUILESS_MAIN(TestReadings)
#include "tst_readings.moc"
