// The built zonecode executable, run as a script would run it: arguments,
// standard input, and what comes out on standard output, standard error and
// in the exit status.

#include "ZoneCode.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    QByteArray out;
    QByteArray err;
    int status = -1;
};

Run runWith(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

Run zonecode(const QStringList &arguments, const QByteArray &input = {})
{
    return runWith(QStringLiteral(ZONECODE_PATH), arguments, input);
}

// For what QProcess cannot pass: raw bytes as arguments, pipelines. The
// script sees zonecode's path as "$0".
Run shell(const QString &script, const QByteArray &input = {})
{
    return runWith(u"/bin/sh"_s, {u"-c"_s, script, QStringLiteral(ZONECODE_PATH)}, input);
}

} // namespace

class TestZoneCodeCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsAsTheCallSays_data();
    void convertsAsTheCallSays();
    void namesTheFirstInvalidSequencesAndCountsTheRest();
    void agreesWithTheWindowsListing();
    void endsQuietlyWhenTheReaderStops();
    void helpSaysWhatEachColumnMeans();
};

void TestZoneCodeCli::convertsAsTheCallSays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");

    const QByteArray none;
    const QByteArray table = "字符\t码位\t区位码\t国标码\t机内码\n";

    QTest::newRow("a text argument is the window's listing")
        << QStringList{u"中国"_s} << none << "中(5448)国(2590)\n"_ba << none << 0;
    QTest::newRow("one line per argument")
        << QStringList{u"中"_s, u"国"_s} << none << "中(5448)\n国(2590)\n"_ba << none << 0;
    QTest::newRow("an empty argument is an empty line")
        << QStringList{u""_s, u"啊"_s} << none << "\n啊(1601)\n"_ba << none << 0;
    QTest::newRow("standard input line for line") << QStringList{} << "中国\n王镕\n"_ba
                                                  << "中(5448)国(2590)\n王(4585)镕(无)\n"_ba << none << 0;
    QTest::newRow("empty input gives nothing") << QStringList{} << none << none << none << 0;
    QTest::newRow("empty lines stay") << QStringList{} << "\n\n"_ba
                                      << "\n\n"_ba << none << 0;
    QTest::newRow("a last line without newline gets one") << QStringList{} << "中\n国"_ba
                                                          << "中(5448)\n国(2590)\n"_ba << none << 0;
    QTest::newRow("CR LF lines keep their ending") << QStringList{} << "中\r\n国\r\n"_ba
                                                   << "中(5448)\r\n国(2590)\r\n"_ba << none << 0;
    QTest::newRow("a CR alone is a character") << QStringList{} << "a\rb"_ba
                                               << "a(无)\r(无)b(无)\n"_ba << none << 0;
    QTest::newRow("a character outside the BMP is one entry")
        << QStringList{u"𠀀"_s} << none << "𠀀(无)\n"_ba << none << 0;
    QTest::newRow("GBK's additions in empty cells and the user-defined cells")
        << QStringList{u"ɑⅰ︵\uE000"_s} << none << "ɑ(无)ⅰ(无)︵(无)\uE000(无)\n"_ba << none << 0;
    QTest::newRow("both forms of 0104 and 0110")
        << QStringList{u"・·―—"_s} << none << "・(104)·(104)―(110)—(110)\n"_ba << none << 0;
    QTest::newRow("a text that begins with a dash after --")
        << QStringList{u"--"_s, u"-中"_s} << none << "-(无)中(5448)\n"_ba << none << 0;

    QTest::newRow("invalid UTF-8 on standard input")
        << QStringList{}
        << "a\xFF"
           "b\n\xE4\xB8"_ba
        << "a(无)\xEF\xBF\xBD(无)b(无)\n\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 2: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 2, byte 1: invalid UTF-8 (e4 b8), listed as U+FFFD\n"_ba
        << 1;
    QTest::newRow("an ill-formed sequence does not swallow the character after it")
        << QStringList{} << "\xE4\xB8中\xF0\x9F"_ba
        << "\xEF\xBF\xBD(无)中(5448)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (e4 b8), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 6: invalid UTF-8 (f0 9f), listed as U+FFFD\n"_ba
        << 1;
    QTest::newRow("surrogates and overlong forms are ill-formed")
        << QStringList{} << "\xED\xA0\x80\xC0\xAF"_ba
        << "\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (ed), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 2: invalid UTF-8 (a0), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 3: invalid UTF-8 (80), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 4: invalid UTF-8 (c0), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 5: invalid UTF-8 (af), listed as U+FFFD\n"_ba
        << 1;

    QTest::newRow("table of the two forms, GBK-only and control characters")
        << QStringList{u"--table"_s, u"·・—―ɑ镕"_s, u"\t𠀀"_s} << none
        << table + "·\tU+00B7\t0104\t2124\tA1A4\n"
                   "・\tU+30FB\t0104\t2124\tA1A4\n"
                   "—\tU+2014\t0110\t212A\tA1AA\n"
                   "―\tU+2015\t0110\t212A\tA1AA\n"
                   "ɑ\tU+0251\t无\t\t\n"
                   "镕\tU+9555\t无\t\t\n"
                   "\tU+0009\t无\t\t\n"
                   "𠀀\tU+20000\t无\t\t\n"_ba
        << none << 0;
    QTest::newRow("table of standard input skips line ends")
        << QStringList{u"--table"_s} << "中\r\n齄\n"_ba
        << table + "中\tU+4E2D\t5448\t5650\tD6D0\n齄\tU+9F44\t8794\t777E\tF7FE\n"_ba << none << 0;
    QTest::newRow("table of nothing is its header") << QStringList{u"--table"_s} << none << table << none << 0;

    QTest::newRow("reverse with the window's integer rules")
        << QStringList{u"--reverse"_s, u"5448"_s, u"0102"_s, u"$641"_s, u" 1601"_s, u"+0x641"_s} << none
        << "中\n、\n啊\n啊\n啊\n"_ba << none << 0;
    QTest::newRow("reverse refuses what is no GB 2312 code and goes on")
        << QStringList{u"--reverse"_s, u"0827"_s, u"5448"_s,  u"1001"_s, u"abc"_s, u"9495"_s,
                       u"70000"_s,     u"5400"_s, u"5448 "_s, u""_s,     u"8794"_s}
        << none << "中\n齄\n"_ba
        << "zonecode: 0827 is not a GB 2312 code\n"
           "zonecode: 1001 is not a GB 2312 code\n"
           "zonecode: ''abc'' is not a valid integer value\n"
           "zonecode: 9495 is not a GB 2312 code\n"
           "zonecode: 70000 is not a GB 2312 code\n"
           "zonecode: 5400 is not a GB 2312 code\n"
           "zonecode: ''5448 '' is not a valid integer value\n"
           "zonecode: '''' is not a valid integer value\n"_ba
        << 1;
    QTest::newRow("reverse of a negative code after --") << QStringList{u"--reverse"_s, u"--"_s, u"-1"_s} << none
                                                         << none << "zonecode: -1 is not a GB 2312 code\n"_ba << 1;
    QTest::newRow("reverse reads one code per line of standard input")
        << QStringList{u"--reverse"_s} << "5448\r\n0102\n1601"_ba
        << "中\n、\n啊\n"_ba << none << 0;
    QTest::newRow("reverse gives 0104 in code page 936's form, as the window does")
        << QStringList{u"--reverse"_s, u"104"_s, u"110"_s} << none << "·\n—\n"_ba << none << 0;
    QTest::newRow("reverse as a table") << QStringList{u"--reverse"_s, u"--table"_s, u"5448"_s} << none
                                        << table + "中\tU+4E2D\t5448\t5650\tD6D0\n"_ba << none << 0;

    QTest::newRow("an unknown option is a usage error")
        << QStringList{u"--bogus"_s, u"中"_s} << none << none
        << "zonecode: Unknown option 'bogus'.\nzonecode: try 'zonecode --help'\n"_ba << 2;
    QTest::newRow("version") << QStringList{u"--version"_s} << none << "zonecode 1.0.20130328\n"_ba << none << 0;
}

void TestZoneCodeCli::convertsAsTheCallSays()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);

    const Run run = zonecode(arguments, input);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
}

void TestZoneCodeCli::namesTheFirstInvalidSequencesAndCountsTheRest()
{
    // A binary file must not give a line of messages per byte.
    const Run onInput = zonecode({}, QByteArray(1000, '\xFF'));
    QCOMPARE(onInput.status, 1);
    QCOMPARE(onInput.out, QByteArray("\xEF\xBF\xBD(无)").repeated(1000) + '\n');
    const QList<QByteArray> lines = onInput.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(4), "zonecode: standard input, line 1, byte 5: invalid UTF-8 (ff), listed as U+FFFD"_ba);
    QCOMPARE(lines.at(5), "zonecode: standard input: 1000 invalid UTF-8 sequences in all"_ba);

    // An argument carries the bytes the shell passed, not a decoded copy.
    const Run onArgument = shell(uR"("$0" 中 "$(printf '\300\257')啊")"_s);
    QCOMPARE(onArgument.status, 1);
    QCOMPARE(onArgument.out, "中(5448)\n\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)啊(1601)\n"_ba);
    QCOMPARE(onArgument.err,
             "zonecode: argument 2, line 1, byte 1: invalid UTF-8 (c0), listed as U+FFFD\n"
             "zonecode: argument 2, line 1, byte 2: invalid UTF-8 (af), listed as U+FFFD\n"_ba);
}

void TestZoneCodeCli::agreesWithTheWindowsListing()
{
    // Every BMP character that UTF-8 can carry on one line: all of GB 2312 in
    // both forms, GBK, the Private Use Area, everything else. Per code point
    // and per code unit are the same thing here.
    QString text;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c == u'\n' || c == u'\r' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        text += QChar(static_cast<char16_t>(c));
    }
    const Run run = zonecode({}, text.toUtf8());
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArray window = ZoneCodeListing(text).toUtf8() + '\n';
    QCOMPARE(run.out.size(), window.size());
    QVERIFY(run.out == window);
    // Numbers for 7,445 characters, two of them in two forms.
    QCOMPARE(QString::fromUtf8(run.out).count(QRegularExpression(u"\\(\\d+\\)"_s)), 7447);
}

void TestZoneCodeCli::endsQuietlyWhenTheReaderStops()
{
    // 40 MB with no newline at all, read by a reader that stops after the
    // first bytes: no message, and what was read is right.
    const Run run = shell(u"head -c 40000000 /dev/zero | tr '\\0' 'a' | \"$0\" | head -c 12"_s);
    QCOMPARE(run.out, "a(无)a(无)"_ba);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
}

void TestZoneCodeCli::helpSaysWhatEachColumnMeans()
{
    const Run run = zonecode({u"--help"_s});
    QCOMPARE(run.status, 0);
    const QString help = QString::fromUtf8(run.out);
    for (const QString &column : {u"字符"_s, u"码位"_s, u"区位码"_s, u"国标码"_s, u"机内码"_s, u"--table"_s,
                                  u"--reverse"_s, u"Exit status"_s}) {
        QVERIFY2(help.contains(column), qPrintable(column));
    }
}

QTEST_GUILESS_MAIN(TestZoneCodeCli)
#include "tst_zonecode_cli.moc"
