// The command line's converter fed in chunks: the input arrives from a pipe in
// pieces of any size, so a character, an ill-formed sequence or a CR LF may be
// cut anywhere, and the result must not depend on where. And its writer: the
// first failed write is kept and nothing after it is sent.

#include "ZoneCodeStream.h"

#include <QTest>

#include <cerrno>
#include <string>

using namespace Qt::StringLiterals;

namespace {

struct Result
{
    QByteArray out;
    QList<QByteArray> invalid; // "line:byte:hex"
};

Result convert(const QByteArray &input, qsizetype chunkSize, Utf8Converter::Form form)
{
    Result result;
    Output out([&](std::string_view bytes) {
        result.out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return 0;
    });
    Utf8Converter converter(out, form, [&](std::uint64_t line, std::uint64_t byte, std::string_view bytes) {
        result.invalid.append(QByteArray::number(qulonglong(line)) + ':' + QByteArray::number(qulonglong(byte)) + ':'
                              + QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex());
    });
    for (qsizetype at = 0; at < input.size(); at += chunkSize) {
        const QByteArrayView chunk = QByteArrayView(input).sliced(at, qMin(chunkSize, input.size() - at));
        converter.feed(std::string_view(chunk.data(), static_cast<std::size_t>(chunk.size())));
    }
    converter.finish();
    out.flush();
    return result;
}

QByteArray escaped(const QByteArray &text)
{
    const std::string result = EscapedText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
}

} // namespace

class TestZoneCodeStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesTheSameWhereverTheInputIsCut_data();
    void givesTheSameWhereverTheInputIsCut();
    void stopsSendingAfterTheFirstFailedWrite();
    void escapesWhatWouldBreakAMessage_data();
    void escapesWhatWouldBreakAMessage();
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

void TestZoneCodeStream::stopsSendingAfterTheFirstFailedWrite()
{
    QList<QByteArray> sent;
    Output out([&](std::string_view bytes) {
        sent.append(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return sent.size() == 2 ? ENOSPC : 0;
    });
    QVERIFY(!out.failed());
    out.write("one");
    QVERIFY(out.flush());
    out.write("two");
    QVERIFY(!out.flush());
    QCOMPARE(out.error(), ENOSPC);
    out.write("three");
    out.write(std::string(100000, 'x')); // larger than the buffer: sent directly, if at all
    QVERIFY(!out.flush());
    QCOMPARE(sent, (QList<QByteArray>{"one"_ba, "two"_ba}));
    QCOMPARE(out.error(), ENOSPC);
}

void TestZoneCodeStream::escapesWhatWouldBreakAMessage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    QTest::newRow("UTF-8 and quotes as they are") << "中a\"'"_ba
                                                  << "中a\"'"_ba;
    QTest::newRow("tab, CR, LF and CR LF") << "1\t2\r3\n4\r\n"_ba
                                           << "1\\t2\\r3\\n4\\r\\n"_ba;
    QTest::newRow("a backslash doubled, so an escape is never ambiguous") << "\\xff"_ba
                                                                          << "\\\\xff"_ba;
    QTest::newRow("other controls and the separators byte by byte") << "\x01\x7F\xC2\x85\xE2\x80\xA8"_ba
                                                                    << "\\x01\\x7f\\xc2\\x85\\xe2\\x80\\xa8"_ba;
    QTest::newRow("ill-formed sequences byte by byte") << "\xFF\xE4\xB8!"_ba
                                                       << "\\xff\\xe4\\xb8!"_ba;
}

void TestZoneCodeStream::escapesWhatWouldBreakAMessage()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(::escaped(text), escaped);
}

QTEST_GUILESS_MAIN(TestZoneCodeStream)
#include "tst_zonecodestream.moc"
