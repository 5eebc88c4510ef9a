// The command line's converter fed in chunks: the input arrives from a pipe in
// pieces of any size, so a character, an ill-formed sequence or a CR LF may be
// cut anywhere, and the result must not depend on where.

#include "ZoneCodeStream.h"

#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Result
{
    QByteArray out;
    QList<QByteArray> invalid; // "line:byte:hex"
};

Result convert(const QByteArray &input, qsizetype chunkSize, Utf8Converter::Form form)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    Result result;
    {
        Output out(file.handle());
        Utf8Converter converter(out, form, [&](std::uint64_t line, std::uint64_t byte, QByteArrayView bytes) {
            result.invalid.append(QByteArray::number(qulonglong(line)) + ':' + QByteArray::number(qulonglong(byte))
                                  + ':' + bytes.toByteArray().toHex());
        });
        for (qsizetype at = 0; at < input.size(); at += chunkSize)
            converter.feed(QByteArrayView(input).sliced(at, qMin(chunkSize, input.size() - at)));
        converter.finish();
        out.flush();
    }
    file.seek(0);
    result.out = file.readAll();
    return result;
}

} // namespace

class TestZoneCodeStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesTheSameWhereverTheInputIsCut_data();
    void givesTheSameWhereverTheInputIsCut();
};

void TestZoneCodeStream::givesTheSameWhereverTheInputIsCut_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QList<QByteArray>>("invalid");

    QTest::newRow("characters of every length") << "a中ɑ𠀀\n"_ba
                                                << "a(无)中(5448)ɑ(无)𠀀(无)\n"_ba << QList<QByteArray>{};
    QTest::newRow("CR LF and a lone CR") << "中\r\n\r国\r"_ba
                                         << "中(5448)\r\n\r(无)国(2590)\r(无)\n"_ba << QList<QByteArray>{};
    QTest::newRow("ill-formed sequences between good characters")
        << "中\xE4\xB8国\xF0\x9F\x98\n\xFF啊\xE4"_ba
        << "中(5448)\xEF\xBF\xBD(无)国(2590)\xEF\xBF\xBD(无)\n\xEF\xBF\xBD(无)啊(1601)\xEF\xBF\xBD(无)\n"_ba
        << QList<QByteArray>{"1:4:e4b8"_ba, "1:9:f09f98"_ba, "2:1:ff"_ba, "2:5:e4"_ba};
}

void TestZoneCodeStream::givesTheSameWhereverTheInputIsCut()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, listing);
    QFETCH(QList<QByteArray>, invalid);

    for (qsizetype chunk = 1; chunk <= input.size(); ++chunk) {
        const Result result = convert(input, chunk, Utf8Converter::Form::Listing);
        QVERIFY2(result.out == listing,
                 qPrintable(u"chunks of %1: %2"_s.arg(chunk).arg(QString::fromUtf8(result.out))));
        QCOMPARE(result.invalid, invalid);
    }
}

QTEST_GUILESS_MAIN(TestZoneCodeStream)
#include "tst_zonecodestream.moc"
