#include "CodePage.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// The code-page step against Microsoft's code page 936 as ICU has it
// (windows-936-2000), on every cell of the GB 2312 table: cp936-cells.txt
// holds the character of each cell, zone by zone, one a line, made with
//   for each zone, position: bytes 0xA0 + zone, 0xA0 + position, '\n'
//   | uconv -f windows-936-2000 -t UTF-8
// On Linux this holds ICU to that table; on Windows it holds the system's
// own conversion (MultiByteToWideChar) to the same answers.
class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void decodesEachCellAsMicrosoftsTableDoes_data();
    void decodesEachCellAsMicrosoftsTableDoes();
    void decodesUpToTheFirstZeroByte_data();
    void decodesUpToTheFirstZeroByte();

private:
    QStringList m_cells;
};

namespace {

QString codePoints(const QString &text)
{
    QStringList units;
    for (const QChar unit : text)
        units.append(u"U+%1"_s.arg(uint(unit.unicode()), 4, 16, QChar(u'0')).toUpper());
    return text.isEmpty() ? u"nothing"_s : units.join(u' ');
}

} // namespace

void TestCodePage::initTestCase()
{
    QFile file(u":/text/cp936-cells.txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_cells = QString::fromUtf8(file.readAll()).split(u'\n');
    QCOMPARE(m_cells.takeLast(), QString());
    QCOMPARE(m_cells.size(), 94 * 94);
}

void TestCodePage::decodesEachCellAsMicrosoftsTableDoes_data()
{
    QTest::addColumn<int>("zone");
    for (int zone = 1; zone <= 94; ++zone)
        QTest::addRow("zone %02d", zone) << zone;
}

void TestCodePage::decodesEachCellAsMicrosoftsTableDoes()
{
    QFETCH(int, zone);
    for (int position = 1; position <= 94; ++position) {
        const char bytes[] = {char(0xA0 + zone), char(0xA0 + position)};
        const QString expected = m_cells.at((zone - 1) * 94 + position - 1);
        const QString decoded = AnsiToText(QByteArrayView(bytes, 2));
        QVERIFY2(decoded == expected, qPrintable(u"cell %1%2: got %3, expected %4"_s.arg(zone, 2, 10, QChar(u'0'))
                                                     .arg(position, 2, 10, QChar(u'0'))
                                                     .arg(codePoints(decoded), codePoints(expected))));
    }
}

void TestCodePage::decodesUpToTheFirstZeroByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("two characters") << QByteArray("\xD6\xD0\xB9\xFA") << u"中国"_s;
    QTest::newRow("ASCII between them") << QByteArray(
        "\xD6\xD0"
        "a1\xB9\xFA") << u"中a1国"_s;
    QTest::newRow("a zero byte ends the text") << QByteArray("\xB0\xA1\0\xD6\xD0", 5) << u"啊"_s;
    QTest::newRow("a zero byte first") << QByteArray("\0\xD6\xD0", 3) << QString();
}

void TestCodePage::decodesUpToTheFirstZeroByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(AnsiToText(bytes), text);
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
