// The built zonecode executable, run as a script would run it: arguments,
// standard input, and what comes out on standard output, standard error and
// in the exit status.
//
// ZONECODE_COMMAND runs the same table against another build of the program:
// the command, split at spaces, that the arguments are appended to, e.g.
//   ZONECODE_COMMAND="/usr/lib/wine/wine64 /path/to/zonecode.exe" tst_zonecode_cli
// (with WINEDEBUG=-all and a UTF-8 locale, so that Wine adds no messages and
// passes the arguments on as Unicode); ZONECODE_LINE_END=crlf says that it
// ends every line it writes with CR LF, as Windows programs do: each call
// is held to that, and then compared with LF. Rows that cannot apply there (SIGPIPE,
// arbitrary bytes as arguments, a closed standard input) are skipped then,
// each with the reason.
//
// Every call runs with LC_ALL=C.UTF-8: in English, or in Chinese with
// LANGUAGE=zh_CN for the rows whose words are the point; the help, the usage
// error and the prompt must fit an 80-column console in both: shorter than
// 80, since Windows' console wraps a line that fills all 80 before its end.

#include "CodeTable.h"
#include "DisplayWidth.h"
#include "Gb2312.h"
#include "ZoneCode.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <string_view>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// What --explain writes under its heading for 中 (5448), 匾 (5650) and the
// two hanzi read nve: the block is the same in every call and in both
// languages.
const QByteArray ExplainedZhong =
    "  字符    中 U+4E2D\n"
    "  区位码  5448 = 54 区 48 位\n"
    "  国标码  5650H\n"
    "  机内码  D6D0H\n"
    "  步骤    区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H → +8080H → 机内码 D6D0H\n"
    "  读音    zhōng zhòng\n"
    "  HZK16   160928 (0x274A0)\n"_ba;
// Worked for 5650: zone 56 and position 50 are 38H and 32H. Then 3832H + 2020H = 5852H, and 5852H
// + 8080H = D8D2H. The HZK16 offset is ((56 − 1) × 94 + (50 − 1)) × 32 = 5219 × 32 = 167008.
// ExplainedZhong above follows the same steps: (53 × 94 + 47) × 32 = 160928.
const QByteArray ExplainedBian =
    "  字符    匾 U+533E\n"
    "  区位码  5650 = 56 区 50 位\n"
    "  国标码  5852H\n"
    "  机内码  D8D2H\n"
    "  步骤    区位码 5650 → 十六进制 3832H → +2020H → 国标码 5852H → +8080H → 机内码 D8D2H\n"
    "  读音    biǎn\n"
    "  HZK16   167008 (0x28C60)\n"_ba;
// The two hanzi are neighbouring cells, 3716 then 3717, so their HZK16 offsets differ by one
// 32-byte glyph: (36 × 94 + 15) × 32 = 108768, then 108800. They are written in code order with a
// blank line between them.
const QByteArray ExplainedNve =
    "  字符    虐 U+8650\n"
    "  区位码  3716 = 37 区 16 位\n"
    "  国标码  4530H\n"
    "  机内码  C5B0H\n"
    "  步骤    区位码 3716 → 十六进制 2510H → +2020H → 国标码 4530H → +8080H → 机内码 C5B0H\n"
    "  读音    nüè\n"
    "  HZK16   108768 (0x1A8E0)\n"
    "\n"
    "  字符    疟 U+759F\n"
    "  区位码  3717 = 37 区 17 位\n"
    "  国标码  4531H\n"
    "  机内码  C5B1H\n"
    "  步骤    区位码 3717 → 十六进制 2511H → +2020H → 国标码 4531H → +8080H → 机内码 C5B1H\n"
    "  读音    nüè yào\n"
    "  HZK16   108800 (0x1A900)\n"_ba;

// One finished call: the raw bytes of standard output and standard error, and the exit code. The
// code stays -1 when the program did not start or did not exit normally, and no row expects -1.
struct Run
{
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// The command under test, split at spaces: the built program by default.
QStringList command()
{
    // An unset or empty ZONECODE_COMMAND means the built executable, whose path comes from the
    // ZONECODE_PATH macro. Otherwise the value is cut at every space. SkipEmptyParts drops the
    // empty pieces that a run of spaces would leave, so no empty argument reaches the program.
    const QString given = qEnvironmentVariable("ZONECODE_COMMAND");
    if (given.isEmpty())
        return {QStringLiteral(ZONECODE_PATH)};
    return given.split(u' ', Qt::SkipEmptyParts);
}

// True when ZONECODE_COMMAND names another build; checkCall and the tests below use it to skip
// what cannot apply there.
bool isOtherCommand()
{
    return !qEnvironmentVariableIsEmpty("ZONECODE_COMMAND");
}

// The language the program is asked to speak (LANGUAGE), or empty for
// English. glibc's gettext leaves LANGUAGE alone in the C locale, so the
// locale is C.UTF-8; a variable the user has set is none of the test's.
QString messageLanguage;

// Runs the calls of a scope in a language.
struct SpeakingIn
{
    // All this does is set the one shared messageLanguage. runWith reads it on every call, so each
    // call made while the object lives gets LANGUAGE set to this value. An empty value keeps
    // English.
    explicit SpeakingIn(const QString &language) { messageLanguage = language; }
    // Leaving the scope always returns to English, whatever was set before. The copy operations
    // are deleted so that no copy can clear the language a second time.
    ~SpeakingIn() { messageLanguage.clear(); }
    SpeakingIn(const SpeakingIn &) = delete;
    SpeakingIn &operator=(const SpeakingIn &) = delete;
};

// Starts program with arguments in an environment built here, hands it the whole input, and
// returns both outputs and the status once it ends. Both zonecode() and shell() come through here,
// so the locale rules below also hold for each zc that a script runs, since it inherits this
// environment.
Run runWith(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child always gets ZONECODE_COMMAND, even for the built program, rebuilt from command()
    // with single spaces. This is what the shell prelude expands for zc and $zc.
    environment.insert(u"ZONECODE_COMMAND"_s, command().join(u' '));
    // LANGUAGE, LC_MESSAGES and LANG are removed so that nothing from the environment the test
    // runs in can pick the language. Rows that need them set them in their script.
    for (const QString &name : {u"LANGUAGE"_s, u"LC_MESSAGES"_s, u"LANG"_s})
        environment.remove(name);
    // LC_ALL outranks the other locale variables, so C.UTF-8 holds for every category. A script
    // that needs another locale first empties it, as in LC_ALL= LANG=zh_CN.UTF-8.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // LANGUAGE is set again only when a scope asked for a language; otherwise it stays removed and
    // the messages are English.
    if (!messageLanguage.isEmpty())
        environment.insert(u"LANGUAGE"_s, messageLanguage);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that cannot start gives a warning with Qt's reason and an empty Run, whose status
    // -1 matches no row.
    if (!process.waitForStarted()) {
        qWarning("%s did not start: %s", qPrintable(program), qPrintable(process.errorString()));
        return {};
    }
    // The whole input is handed over first, and then the write channel is closed. The close is
    // what lets the program read end of file after the last byte, so an empty input is an
    // immediate end rather than a wait.
    process.write(input);
    process.closeWriteChannel();
    // After two minutes a call still running is killed, so a program that hangs fails its row
    // instead of holding up the suite.
    if (!process.waitForFinished(120000))
        process.kill();
    // exitCode counts only for a normal exit; a crash or a kill gives -1. For shell() this is the
    // status of sh, that is of the script's last command, so rows that care about zc's own status
    // inside a script echo $? themselves.
    return {process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Only the exact value crlf turns this on; any other value, or none, compares the outputs as they
// are.
bool endsLinesWithCrLf()
{
    return qEnvironmentVariable("ZONECODE_LINE_END") == u"crlf"_s;
}

// Text with CR LF line ends as it is with LF.
QByteArray withLf(QByteArray text)
{
    // Only CR LF pairs become LF; a CR on its own stays and still shows as a difference. The text
    // is taken by value, so the caller's copy is unchanged.
    return text.replace("\r\n", "\n");
}

// Runs the command under test, its own words first and the row's arguments after them. With
// ZONECODE_LINE_END=crlf it also holds both outputs to CR LF line ends before they are compared as
// LF.
Run zonecode(const QStringList &arguments, const QByteArray &input = {})
{
    const QStringList program = command();
    Run run = runWith(program.first(), program.mid(1) + arguments, input);
    if (endsLinesWithCrLf()) {
        for (QByteArray *written : {&run.out, &run.err}) {
            // The bare LFs are all LFs less those inside CR LF pairs; for "a\r\nb\n" that is 2 − 1
            // = 1. Any bare LF gives a warning, and a marker is put in front of the text so the
            // row's comparison fails rather than passing after the conversion.
            const qsizetype bareLf = written->count('\n') - written->count("\r\n");
            if (bareLf != 0)
                qWarning("%lld lines end with LF alone: %s", qlonglong(bareLf), written->left(200).constData());
            *written = bareLf == 0 ? withLf(*written) : "(lines end with LF alone) "_ba + *written;
        }
    }
    return run;
}

// For what QProcess cannot pass: raw bytes as arguments, pipelines, closed
// descriptors, a terminal. The script calls the program as zc, or as $zc
// where a command name is needed (timeout $zc); $talk is tests/cli/talk,
// which talks to it a line at a time, and $failreading tests/cli/fail-reading,
// whose input fails partway.
Run shell(const QString &script, const QByteArray &input = {})
{
    // The prelude defines zc as a function that expands $ZONECODE_COMMAND unquoted, so a command
    // of several words splits at its spaces and the arguments follow. $zc holds the same words for
    // programs such as timeout, which cannot run a shell function. cc, cxx, talk and failreading
    // are set to their paths in double quotes, and the row's script comes last.
    Run run = runWith(u"/bin/sh"_s,
                      {u"-c"_s, uR"(zc() { $ZONECODE_COMMAND "$@"; }; zc="$ZONECODE_COMMAND"; cc=")"_s
                                    + QStringLiteral(C_COMPILER_PATH) + u"\"; cxx=\""_s
                                    + QStringLiteral(CXX_COMPILER_PATH) + uR"("; talk=")"_s + QStringLiteral(TALK_PATH)
                                    + u"\"; failreading=\""_s + QStringLiteral(FAIL_READING_PATH) + u"\"; "_s + script},
                      input);
    // The shell's own lines end with LF.
    if (endsLinesWithCrLf()) {
        // A script's output mixes zc's lines with those of echo, paste, sed and the rest, so no
        // line end is checked here; the text is only brought to LF.
        run.out = withLf(run.out);
        run.err = withLf(run.err);
    }
    return run;
}

// The header row of the listing's table: five tab-separated column names, the same in both
// languages. The table rows below add their expected rows after it.
const QByteArray TableHeader = "字符\t码位\t区位码\t国标码\t机内码\n"_ba;

// What standard error holds after a usage error: the message, then where to
// look.
QByteArray usageError(const char *what)
{
    // For "invalid option '--bogus'" this gives "zonecode: invalid option '--bogus'" followed by
    // "zonecode: try 'zonecode --help'". Every status-2 row of convertsAsTheCallSays_data expects
    // this form.
    return "zonecode: "_ba + what + "\nzonecode: try 'zonecode --help'\n";
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data builds the table of rows, and the
// slot of the same name without the suffix is run once for each row.
class TestZoneCodeCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsAsTheCallSays_data();
    void convertsAsTheCallSays();
    void speaksChineseWhereTheWordsMatter_data();
    void speaksChineseWhereTheWordsMatter();
    void helpUsageAndPromptFitEightyColumns_data();
    void helpUsageAndPromptFitEightyColumns();
    void agreesWithTheWindowsListing();
    void writesATableThatCsvReadsBackRowForRow();
    void helpAndManualNameTheSameOptions();
    void showsTheGridAsCoreAndPythonsCodecsHaveIt();
    void answersSlashQuestionMarkAsWindowsProgramsDo();
    void namesALoneSurrogateOfAWindowsArgument();
};

namespace {

// A row of a table of calls runs the program with arguments, or a shell
// script that calls it as zc; notHere gives why the row cannot apply to
// ZONECODE_COMMAND.
void addCallColumns()
{
    // call() and script() fill the first three columns. Each row then adds, in this order: the
    // expected standard output, the expected standard error, the exit status, and notHere. notHere
    // is the reason to skip the row for another command, and is empty where the row applies
    // everywhere.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notHere");
}

// Runs the current row of a table of calls.
void checkCall()
{
    // Each QFETCH must name a column from addCallColumns with the same type. out and err are local
    // copies that may be rewritten below.
    QFETCH(QStringList, arguments);
    QFETCH(QString, script);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    QFETCH(QString, notHere);

    // notHere counts only for another command; the built program runs every row.
    if (isOtherCommand() && !notHere.isEmpty())
        QSKIP(qPrintable(notHere));
    // In CR LF mode the run's outputs arrive as LF, so the expected texts are brought to LF as
    // well. A row that expects CR LF itself, such as the one on CR LF input lines, is then
    // compared as LF on both sides.
    if (endsLinesWithCrLf()) {
        out = withLf(out);
        err = withLf(err);
    }
    // An empty script means a direct call with the row's arguments. A script runs under /bin/sh,
    // and the arguments column is ignored.
    const Run run = script.isEmpty() ? zonecode(arguments, input) : shell(script, input);
    // The status and the start of the output beside a wrong message: a
    // program that never started or was killed says so there.
    if (run.err != err)
        qWarning("status %d, output: %s", run.status, run.out.left(200).constData());
    // Standard error is compared first, since it explains most failures. The output comes next,
    // through QVERIFY2, so that an output of 2000 bytes or more is not printed whole. The status
    // is checked last.
    QCOMPARE(run.err, err);
    QVERIFY2(run.out == out, run.out.size() < 2000 ? run.out.constData() : "(long output differs)");
    QCOMPARE(run.status, status);
}

// A row of the table of calls: zonecode run with arguments, or a shell
// script in which zc is zonecode, given input on its standard input.
QTestData &row(const char *name)
{
    // QTest wants a distinct name for each row of a table; the names here are sentences saying
    // what the row shows.
    return QTest::newRow(name);
}
QTestData &call(const char *name, const QStringList &arguments, const QByteArray &input)
{
    // A direct call: the script column stays empty, and checkCall takes that to mean the program
    // itself.
    return row(name) << arguments << QString() << input;
}
QTestData &script(const char *name, const QString &text, const QByteArray &input = {})
{
    // A script: the arguments column stays empty, and the input goes to the shell, so every
    // command in the script that reads standard input shares that one stream.
    return row(name) << QStringList() << text << input;
}

} // namespace

void TestZoneCodeCli::convertsAsTheCallSays_data()
{
    addCallColumns();

    // none and nothing are the empty notHere, the empty input and the empty expected output. The
    // three strings after them are the skip reasons shared by several rows.
    const QString none;
    const QByteArray nothing;
    const QString closedInput = u"Wine gives a closed standard input a handle of its own"_s;
    const QString sigpipe = u"Windows has no SIGPIPE: a reader that stops is a failed write there"_s;
    const QString rawBytes = u"Windows arguments are UTF-16: they cannot hold invalid UTF-8"_s;

    // Listing and table.
    call("a text argument is the window's listing", {u"中国"_s}, nothing)
        << "中(5448)国(2590)\n"_ba << nothing << 0 << none;
    // Each argument is one line of the listing; the entries of a line follow each other with
    // nothing between them.
    call("one line per argument", {u"中"_s, u"国"_s}, nothing) << "中(5448)\n国(2590)\n"_ba << nothing << 0 << none;
    // An empty argument still writes its empty line, so output lines pair one to one with
    // arguments.
    call("an empty argument is an empty line", {u""_s, u"啊"_s}, nothing) << "\n啊(1601)\n"_ba << nothing << 0 << none;
    // Standard input is listed line for line, as arguments are. 镕 has no GB 2312 code, so its
    // entry holds 无 in place of a number.
    call("standard input line for line", {}, "中国\n王镕\n"_ba)
        << "中(5448)国(2590)\n王(4585)镕(无)\n"_ba << nothing << 0 << none;
    // An input of no bytes writes no line at all, unlike an empty argument.
    call("empty input gives nothing", {}, nothing) << nothing << nothing << 0 << none;
    call("empty lines stay", {}, "\n\n"_ba) << "\n\n"_ba << nothing << 0 << none;
    // The last line gets an LF even when the input does not end with one.
    call("a last line without newline gets one", {}, "中\n国"_ba) << "中(5448)\n国(2590)\n"_ba << nothing << 0 << none;
    // A line read with CR LF is written with CR LF, so each line keeps its form.
    call("CR LF lines keep their ending", {}, "中\r\n国\r\n"_ba)
        << "中(5448)\r\n国(2590)\r\n"_ba << nothing << 0 << none;
    // A CR that no LF follows is not a line end. It is one more character without a code, written
    // as backslash and r, so the input line stays one output line.
    call("a CR alone is a character, listed escaped", {}, "a\rb"_ba)
        << "a(无)\\r(无)b(无)\n"_ba << nothing << 0 << none;
    // U+20000 takes two UTF-16 units but is one entry here.
    call("a character outside the BMP is one entry", {u"𠀀"_s}, nothing) << "𠀀(无)\n"_ba << nothing << 0 << none;
    // ɑ, ⅰ and ︵ are in cells that GB 2312 leaves empty, and U+E000 is user-defined; none of them
    // gets a code in the listing.
    call("GBK's additions in empty cells and the user-defined cells", {u"ɑⅰ︵\uE000"_s}, nothing)
        << "ɑ(无)ⅰ(无)︵(无)\uE000(无)\n"_ba << nothing << 0 << none;
    // The listing writes 0104 as 104 and 0110 as 110, without the leading zero, and both forms of
    // a cell get the same number. -4 further down writes the zero.
    call("both forms of 0104 and 0110", {u"・·―—"_s}, nothing)
        << "・(104)·(104)―(110)—(110)\n"_ba << nothing << 0 << none;
    // After --, text that looks like an option is listed as text, and each argument is its own
    // line.
    call("every argument after -- is text", {u"--"_s, u"-qmljsdebugger=port:1234"_s, u"--table"_s}, nothing)
        << "-(无)q(无)m(无)l(无)j(无)s(无)d(无)e(无)b(无)u(无)g(无)g(无)e(无)r(无)=(无)p(无)o(无)r(无)t(无):(无)1(无)2("
           "无)3(无)4(无)\n"
           "-(无)-(无)t(无)a(无)b(无)l(无)e(无)\n"_ba
        << nothing << 0 << none;
    // The three-byte mark at the very start is dropped, and only 中 is listed.
    call("a byte-order mark at the start of standard input is the file's signature", {}, "\xEF\xBB\xBF中\n"_ba)
        << "中(5448)\n"_ba << nothing << 0 << none;
    // Only the first three bytes of the input can be a signature. The same mark after 中 and at the
    // start of the second line is U+FEFF, listed with 无.
    call("a byte-order mark anywhere else is a character", {}, "中\xEF\xBB\xBF\n\xEF\xBB\xBF"_ba)
        << "中(5448)\uFEFF(无)\n\uFEFF(无)\n"_ba << nothing << 0 << none;
    // Arguments have no signature, so a leading U+FEFF is listed like any other character.
    call("a byte-order mark in an argument is a character", {u"\uFEFF中"_s}, nothing)
        << "\uFEFF(无)中(5448)\n"_ba << nothing << 0 << none;
    // The three bytes of the mark come with pauses between them, so they can arrive in separate
    // reads. They must still be taken as one mark at the start and dropped.
    script("a byte-order mark cut by the pipe is skipped too",
           u"{ printf '\\357'; sleep 0.2; printf '\\273'; sleep 0.2; printf '\\277中\\n'; } | zc"_s)
        << "中(5448)\n"_ba << nothing << 0 << none;
    // An input that holds only the mark counts as empty: no line is written.
    call("only a byte-order mark is an empty input", {}, "\xEF\xBB\xBF"_ba) << nothing << nothing << 0 << none;

    // In the table, GBK-only and non-BMP characters get 无 in the 区位码 column and empty 国标码 and 机内码
    // columns. The two forms of 0104 and of 0110 share all three codes but keep their own 码位.
    call("table of the two forms, GBK-only and outside the BMP", {u"--table"_s, u"·・—―ɑ镕"_s, u"𠀀"_s}, nothing)
        << TableHeader
               + "·\tU+00B7\t0104\t2124\tA1A4\n"
                 "・\tU+30FB\t0104\t2124\tA1A4\n"
                 "—\tU+2014\t0110\t212A\tA1AA\n"
                 "―\tU+2015\t0110\t212A\tA1AA\n"
                 "ɑ\tU+0251\t无\t\t\n"
                 "镕\tU+9555\t无\t\t\n"
                 "𠀀\tU+20000\t无\t\t\n"_ba
        << nothing << 0 << none;
    // Tab, the double quote, NEL, U+2028, U+2029, DEL and U+0001 leave the 字符 column empty, while
    // 码位 still names them; a is kept. writesATableThatCsvReadsBackRowForRow checks the same rule
    // over the whole BMP.
    call("table leaves the character empty where it would break a reader",
         {u"-t"_s, u"\t\"a\u0085\u2028\u2029\u007F\u0001"_s}, nothing)
        << TableHeader
               + "\tU+0009\t无\t\t\n\tU+0022\t无\t\t\na\tU+0061\t无\t\t\n\tU+0085\t无\t\t\n\tU+2028\t无\t\t\n"
                 "\tU+2029\t无\t\t\n\tU+007F\t无\t\t\n\tU+0001\t无\t\t\n"_ba
        << nothing << 0 << none;
    // The CR LF and LF at the line ends give no rows. 齄, the last hanzi of zone 87, gives 8794: 87
    // + 32 = 77H and 94 + 32 = 7EH, so 国标码 777E, and 777E + 8080 = F7FE.
    call("table of standard input skips line ends", {u"--table"_s}, "中\r\n齄\n"_ba)
        << TableHeader + "中\tU+4E2D\t5448\t5650\tD6D0\n齄\tU+9F44\t8794\t777E\tF7FE\n"_ba << nothing << 0 << none;
    // An empty input still writes the header.
    call("table of nothing is its header", {u"--table"_s}, nothing) << TableHeader << nothing << 0 << none;

    // Invalid UTF-8.
    call("invalid UTF-8 on standard input", {},
         "a\xFF"
         "b\n\xE4\xB8"_ba)
        << "a(无)\xEF\xBF\xBD(无)b(无)\n\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 2: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 2, byte 1: invalid UTF-8 (e4 b8), listed as U+FFFD\n"_ba
        << 1 << none;
    // 中 takes bytes 3 to 5. So the broken two-byte sequence before it is named at byte 1, and the
    // one after it at byte 6: a broken sequence ends where the next byte cannot continue it.
    call("an ill-formed sequence does not swallow the character after it", {}, "\xE4\xB8中\xF0\x9F"_ba)
        << "\xEF\xBF\xBD(无)中(5448)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (e4 b8), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 6: invalid UTF-8 (f0 9f), listed as U+FFFD\n"_ba
        << 1 << none;
    // A thousand bad bytes give a thousand replacement entries on one line. Standard error names
    // only bytes 1 to 5 and then gives one total.
    call("the first five invalid sequences are named, then all are counted", {}, QByteArray(1000, '\xFF'))
        << QByteArray("\xEF\xBF\xBD(无)").repeated(1000) + '\n'
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 2: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 3: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 4: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 5: invalid UTF-8 (ff), listed as U+FFFD\n"
           "zonecode: standard input: 1000 invalid UTF-8 sequences in all\n"_ba
        << 1 << none;
    // The shell builds the second argument from two raw bytes and 啊. Each bad byte becomes its own
    // U+FFFD, named by its argument number and byte place, while the first argument is listed as
    // usual.
    script("an argument carries the bytes the shell passed", uR"sh(zc 中 "$(printf '\300\257')啊")sh"_s)
        << "中(5448)\n\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)啊(1601)\n"_ba
        << "zonecode: argument 2, byte 1: invalid UTF-8 (c0), listed as U+FFFD\n"
           "zonecode: argument 2, byte 2: invalid UTF-8 (af), listed as U+FFFD\n"_ba
        << 1 << rawBytes;
    // An argument is read as UTF-8 even when its bytes would form a hanzi in GBK, so the two bytes
    // are named as two faults, not read as one character.
    script("an argument in GBK from a GBK locale is read as UTF-8 all the same", uR"sh(zc "$(printf '\326\320')")sh"_s)
        << "\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: argument 1, byte 1: invalid UTF-8 (d6), listed as U+FFFD\n"
           "zonecode: argument 1, byte 2: invalid UTF-8 (d0), listed as U+FFFD\n"_ba
        << 1 << rawBytes;
    // Byte places count from the first byte of the input, mark included: three bytes for the mark
    // and three for 中 put the bad byte at byte 7.
    call("byte places count a skipped byte-order mark", {}, "\xEF\xBB\xBF中\xFF\n"_ba)
        << "中(5448)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 7: invalid UTF-8 (ff), listed as U+FFFD\n"_ba << 1 << none;
    call("a line end inside an argument is listed escaped, so the argument stays one line",
         {u"中\n国"_s, u"a\r\n\u2028b"_s, u"啊"_s}, nothing)
        << "中(5448)\\n(无)国(2590)\na(无)\\r(无)\\n(无)\\u2028(无)b(无)\n啊(1601)\n"_ba << nothing << 0 << none;
    // In the table, an LF inside an argument is a row of its own with an empty 字符 column; only the
    // line ends of standard input are skipped.
    call("a line end inside an argument is a row of the table", {u"-t"_s, u"中\n"_s}, nothing)
        << TableHeader + "中\tU+4E2D\t5448\t5650\tD6D0\n\tU+000A\t无\t\t\n"_ba << nothing << 0 << none;
    // With POSIXLY_CORRECT, the -t after the first text is text too, listed as - and t.
    script("with POSIXLY_CORRECT the first text ends the options, as in GNU tools", u"POSIXLY_CORRECT=1 zc 中 -t"_s)
        << "中(5448)\n-(无)t(无)\n"_ba << nothing << 0 << none;

    // Encodings: code page 936 (GBK) on request, UTF-16 by its byte-order mark.
    call("GBK input when asked for, as cmd's echo writes it", {u"--input-encoding=gbk"_s}, "\xD6\xD0\xB9\xFA\r\n"_ba)
        << "中(5448)国(2590)\r\n"_ba << nothing << 0 << none;
    // A lead byte followed by a byte that cannot trail it is one bad byte, and the byte after it
    // is read again on its own, here 0. A lead byte at the very end of the input is named as well.
    call("GBK input names a lead byte without its trail", {u"--input-encoding=GBK"_s}, "\xB0\xA1\x81\x30\n\xD6"_ba)
        << "啊(1601)\xEF\xBF\xBD(无)0(无)\n\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 3: invalid GBK (81), listed as U+FFFD\n"
           "zonecode: standard input, line 2, byte 1: invalid GBK (d6), listed as U+FFFD\n"_ba
        << 1 << none;
    // When UTF-8 is forced, two of the four bytes still form a valid UTF-8 character and are
    // listed as it. The other two are faults, and the gbk hint comes after them because the whole
    // input reads as GBK.
    call("input read as UTF-8 that is not but reads as GBK gets a hint", {u"--input-encoding=utf-8"_s},
         "\xD6\xD0\xB9\xFA\n"_ba)
        << "\xEF\xBF\xBD(无)й(759)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (d6), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 4: invalid UTF-8 (fa), listed as U+FFFD\n"
           "zonecode: standard input: not UTF-8, but it reads as GBK: try --input-encoding=gbk\n"_ba
        << 1 << none;
    // -r with GBK output writes the hanzi's two GBK bytes and then the line end.
    call("GBK output when asked for, for cmd's own tools", {u"-r"_s, u"5448"_s, u"--output-encoding=gbk"_s}, nothing)
        << "\xD6\xD0\n"_ba << nothing << 0 << none;
    // With GBK output, 𠀀 and ・ cannot be written, so they become ? but keep their codes, and 中 is
    // written in GBK. The count of two makes the status 1 although every entry was listed.
    call("GBK output writes what it cannot as ? and counts it", {u"--output-encoding=gbk"_s, u"𠀀中・"_s}, nothing)
        << "?(\xCE\xDE)\xD6\xD0(5448)?(104)\n"_ba
        << "zonecode: 2 characters written as '?': GBK cannot write them\n"_ba << 1 << none;
    // A single character gets the singular message.
    call("GBK output counts one character it cannot write as one", {u"--output-encoding=gbk"_s, u"𠀀"_s}, nothing)
        << "?(\xCE\xDE)\n"_ba
        << "zonecode: 1 character written as '?': GBK cannot write it\n"_ba << 1 << none;
    // --encoding sets both sides: the input is read as GBK, and the table is written in GBK,
    // header included.
    call("--encoding is both, the table's header too", {u"--encoding=cp936"_s, u"-t"_s}, "\xB0\xA1\n"_ba)
        << "\xD7\xD6\xB7\xFB\t\xC2\xEB\xCE\xBB\t\xC7\xF8\xCE\xBB\xC2\xEB\t\xB9\xFA\xB1\xEA\xC2\xEB\t\xBB\xFA\xC4\xDA"
           "\xC2\xEB\n"
           "\xB0\xA1\tU+554A\t1601\t3021\tB0A1\n"_ba
        << nothing << 0 << none;
    // latin1 is refused, the three accepted names are given, the status is 2 and standard output
    // stays empty.
    call("an encoding it does not know is a usage error", {u"--input-encoding=latin1"_s}, nothing)
        << nothing << usageError("--input-encoding: unknown encoding 'latin1' (auto, utf-8 or gbk)") << 2 << none;
    // FF FE at the start selects UTF-16LE without any option. The CR LF inside keeps its form, and
    // the unended last line gets an LF.
    call("UTF-16LE with its byte-order mark, as Notepad saves Unicode", {},
         "\xFF\xFE\x2D\x4E\xFD\x56\r\0\n\0\x4A\x55"_ba)
        << "中(5448)国(2590)\r\n啊(1601)\n"_ba << nothing << 0 << none;
    // The UTF-16 mark outranks --input-encoding=gbk. The mark's two bytes and 中's two put the
    // unpaired high surrogate at byte 5; it is replaced and named, and the line goes on.
    call("UTF-16BE with its byte-order mark, a lone surrogate named", {u"--input-encoding=gbk"_s},
         "\xFE\xFF\x4E\x2D\xD8\x00\x00\n"_ba)
        << "中(5448)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 5: lone surrogate U+D800, listed as U+FFFD\n"_ba << 1 << none;
    // Reverse also reads its codes from UTF-16: the digits of 5448 arrive as two-byte units.
    call("reverse reads codes in UTF-16 too", {u"-r"_s}, "\xFF\xFE\x35\0\x34\0\x34\0\x38\0\r\0\n\0"_ba)
        << "中\n"_ba << nothing << 0 << none;

    // The input's encoding decided by its start: without a byte-order mark,
    // UTF-8 if the first block is, else GBK if it reads as GBK, else UTF-16
    // by where its NULs stand; someone waiting for each answer gets it
    // decided on the first line.
    const QByteArray gbkNote = "zonecode: standard input: not UTF-8: read as GBK (code page 936)\n"_ba;
    // No mark and no valid UTF-8, but valid GBK: the note is written once for the whole input, not
    // once per line. The status stays 0 because nothing was lost.
    call("GBK without asking, as cmd's echo writes it, with one note", {}, "\xD6\xD0\xB9\xFA\r\n\xB0\xA1\n"_ba)
        << "中(5448)国(2590)\r\n啊(1601)\n"_ba << gbkNote << 0 << none;
    // Without a mark, UTF-16LE is recognised from the NUL that follows each ASCII unit, and a note
    // names the choice.
    call("UTF-16LE without its mark", {}, "\x2D\x4E\xFD\x56\r\0\n\0"_ba)
        << "中(5448)国(2590)\r\n"_ba
        << "zonecode: standard input: no byte-order mark: read as UTF-16LE\n"_ba << 0 << none;
    // NULs in front of the digits mean UTF-16BE, and the note of the same form names it.
    call("UTF-16BE without its mark, for reverse too", {u"-r"_s}, "\0\x35\0\x34\0\x34\0\x38\0\n"_ba)
        << "中\n"_ba
        << "zonecode: standard input: no byte-order mark: read as UTF-16BE\n"_ba << 0 << none;
    // The block holds 中 in UTF-8 and two bytes that are not UTF-8. It is read as UTF-8, and the
    // two stray bytes are named at bytes 4 and 5.
    call("a first block of UTF-8 and GBK mixed is read as UTF-8 and its faults named", {}, "中\xD6\xD0\n"_ba)
        << "中(5448)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 4: invalid UTF-8 (d6), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 5: invalid UTF-8 (d0), listed as U+FFFD\n"_ba
        << 1 << none;
    // FF fits GBK no better, so the block is read as UTF-8, all three bytes are faults, and no GBK
    // note or hint is written.
    call("a lone byte that GBK has no character for is no GBK", {}, "\xD6\xD0\xFF\n"_ba)
        << "\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (d6), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 2: invalid UTF-8 (d0), listed as U+FFFD\n"
           "zonecode: standard input, line 1, byte 3: invalid UTF-8 (ff), listed as U+FFFD\n"_ba
        << 1 << none;
    // ab is valid in either encoding, but the first block holds the second line too, so GBK is
    // chosen for the whole input and 中 comes out.
    call("the first block decides for the whole input", {}, "ab\n\xD6\xD0\n"_ba)
        << "a(无)b(无)\n中(5448)\n"_ba << gbkNote << 0 << none;
    // With --line-buffered the choice rests on ab alone, which means UTF-8. The second line's
    // bytes are then faults, and only the hint at the end points to gbk.
    call("with --line-buffered the first line decides", {u"--line-buffered"_s}, "ab\n\xD6\xD0\n"_ba)
        << "a(无)b(无)\n\xEF\xBF\xBD(无)\xEF\xBF\xBD(无)\n"_ba
        << "zonecode: standard input, line 2, byte 1: invalid UTF-8 (d6), listed as U+FFFD\n"
           "zonecode: standard input, line 2, byte 2: invalid UTF-8 (d0), listed as U+FFFD\n"
           "zonecode: standard input: not UTF-8, but it reads as GBK: try --input-encoding=gbk\n"_ba
        << 1 << none;
    // --check chooses the encoding as the listing does and writes the GBK note before its summary;
    // the finding gives 镕's GBK code.
    call("check reads a GBK file by itself", {u"-c"_s},
         "\xCD\xF5\xE9"
         "F\n"_ba)
        << "standard input:1:2: 镕 U+9555 is not in GB 2312 (GBK E946)\n"_ba
        << "zonecode: standard input: not UTF-8: read as GBK (code page 936)\n"
           "zonecode: 1 finding, 1 distinct character, on 1 line\n"_ba
        << 1 << none;

    // Reverse.
    call("reverse with the window's integer rules",
         {u"--reverse"_s, u"5448"_s, u"0102"_s, u"$641"_s, u" 1601"_s, u"+0x641"_s}, nothing)
        << "中\n、\n啊\n啊\n啊\n"_ba << nothing << 0 << none;
    // -r 104 and 110 give · U+00B7 and — U+2014, the forms the table lists first, rather than ・
    // and ―.
    call("reverse gives 0104 in code page 936's form, as the window does", {u"-r"_s, u"104"_s, u"110"_s}, nothing)
        << "·\n—\n"_ba << nothing << 0 << none;
    call("reverse gives one line per code, empty for a refused one", {u"--reverse"_s}, "5448\n0827\n2590\n"_ba)
        << "中\n\n国\n"_ba
        << "zonecode: standard input, line 2: 0827 is not a GB 2312 code\n"_ba << 1 << none;
    // paste puts each code beside its answer, with 0827 beside an empty field. The status is
    // paste's, since it is the last command of the pipeline.
    script("reverse output pastes beside its input",
           u"c=$(mktemp); printf '5448\\n0827\\n2590\\n' >$c; zc -r <$c | paste $c -; rm $c"_s)
        << "5448\t中\n0827\t\n2590\t国\n"_ba
        << "zonecode: standard input, line 2: 0827 is not a GB 2312 code\n"_ba << 0 << none;
    // Argument numbers count only the texts, not --reverse, so 0827 is argument 1. 1001 is a
    // user-defined cell of zone 10, 9495 is out of range, and abc, being no number, is quoted.
    call("reverse names the argument of each refused code",
         {u"--reverse"_s, u"0827"_s, u"5448"_s, u"1001"_s, u"abc"_s, u"9495"_s, u"8794"_s}, nothing)
        << "\n中\n\n\n\n齄\n"_ba
        << "zonecode: argument 1: 0827 is not a GB 2312 code\n"
           "zonecode: argument 3: 1001 is not a GB 2312 code\n"
           "zonecode: argument 4: 'abc' is not a number\n"
           "zonecode: argument 5: 9495 is not a GB 2312 code\n"_ba
        << 1 << none;
    // 70000 mod 65536 is 4464, an existing code, so reducing it would answer with a hanzi; it is
    // refused instead. 5400 has position 0, the trailing space means '5448 ' is not a number, and
    // an empty argument has its own message.
    call("reverse refuses what the window would reduce modulo 65536 or read past",
         {u"--reverse"_s, u"70000"_s, u"5400"_s, u"5448 "_s, u""_s}, nothing)
        << "\n\n\n\n"_ba
        << "zonecode: argument 1: 70000 is not a GB 2312 code\n"
           "zonecode: argument 2: 5400 is not a GB 2312 code\n"
           "zonecode: argument 3: '5448 ' is not a number\n"
           "zonecode: argument 4: empty, not a code\n"_ba
        << 1 << none;
    // After --, -1 is text; it reads as a number but is no code. The CR is shown as \r inside
    // plain single quotes.
    call("reverse shows bad text escaped, in plain quotes",
         {u"--reverse"_s, u"--"_s, u"54\r48"_s, u"5448abc"_s, u"-1"_s}, nothing)
        << "\n\n\n"_ba
        << "zonecode: argument 1: '54\\r48' is not a number\n"
           "zonecode: argument 2: '5448abc' is not a number\n"
           "zonecode: argument 3: -1 is not a GB 2312 code\n"_ba
        << 1 << none;
    // A bad byte in a refused argument is shown as \xff in the message, not written raw.
    script("reverse shows an invalid byte escaped", uR"sh(zc --reverse "$(printf '\377')")sh"_s)
        << "\n"_ba
        << "zonecode: argument 1: '\\xff' is not a number\n"_ba << 1 << rawBytes;
    // Reverse input may start with the mark, use CR LF and end without an LF; each code still
    // gives one line.
    call("reverse reads one code per line of standard input", {u"--reverse"_s},
         "\xEF\xBB\xBF"
         "5448\r\n0102\n1601"_ba)
        << "中\n、\n啊\n"_ba << nothing << 0 << none;
    // An empty line is refused with its own message and still gives an empty output line.
    call("reverse refuses an empty line", {u"--reverse"_s}, "5448\n\n1601\n"_ba)
        << "中\n\n啊\n"_ba
        << "zonecode: standard input, line 2: empty, not a code\n"_ba << 1 << none;
    call("reverse names five refused lines and counts them all", {u"--reverse"_s},
         "x\n"_ba.repeated(1000000) + "5448\n")
        << QByteArray(1000000, '\n') + "中\n"
        << "zonecode: standard input, line 1: 'x' is not a number\n"
           "zonecode: standard input, line 2: 'x' is not a number\n"
           "zonecode: standard input, line 3: 'x' is not a number\n"
           "zonecode: standard input, line 4: 'x' is not a number\n"
           "zonecode: standard input, line 5: 'x' is not a number\n"
           "zonecode: standard input: 1000000 codes refused in all\n"_ba
        << 1 << none;
    // 3 << 20 digits is 3,145,728 bytes, far too long for a code. The line is refused as too long,
    // and the 1601 after it is still read.
    call("reverse refuses an over-long line and reads on", {u"--reverse"_s},
         "5448\n" + QByteArray(3 << 20, '1') + "\n1601\n")
        << "中\n\n啊\n"_ba
        << "zonecode: standard input, line 2: too long for a code\n"_ba << 1 << none;
    // A refused code still gets a table row: empty 字符 and 码位 columns, the text as typed in 区位码
    // with its tab escaped so the row keeps five columns, and empty 国标码 and 机内码.
    call("reverse as a table, a row for a refused code with the code as typed",
         {u"-r"_s, u"-t"_s, u"5448"_s, u"0827"_s, u"2590"_s, u"a\tb"_s}, nothing)
        << TableHeader + "中\tU+4E2D\t5448\t5650\tD6D0\n\t\t0827\t\t\n国\tU+56FD\t2590\t397A\tB9FA\n\t\ta\\tb\t\t\n"_ba
        << "zonecode: argument 2: 0827 is not a GB 2312 code\nzonecode: argument 4: 'a\\tb' is not a number\n"_ba << 1
        << none;
    // Python's csv module must read three rows: 0827 in the 区位码 column with an empty 字符 column,
    // printed as -. zc's standard error is discarded.
    script("reverse as a table gives a TSV reader a row for every code",
           uR"sh(printf '5448\n0827\n1601\n' | zc -r -t 2>/dev/null | python3 -c "
import csv, sys
rows = list(csv.DictReader(sys.stdin, dialect='excel-tab'))
print(len(rows), ' '.join(r['区位码'] for r in rows), ' '.join(r['字符'] or '-' for r in rows))")sh"_s)
        << "3 5448 0827 1601 中 - 啊\n"_ba << nothing << 0 << none;
    // A line of 1 MiB of bad bytes is echoed as its first 40 bytes, escaped, then an ellipsis. The
    // 5 MiB line is refused as too long, without any echo.
    call("reverse caps the text a message echoes and builds no message it does not write", {u"-r"_s},
         QByteArray(1 << 20, '\xFF') + "\n" + QByteArray(5 << 20, 'x') + "\n")
        << "\n\n"_ba
        << "zonecode: standard input, line 1: '"_ba + QByteArray("\\xff").repeated(40)
               + "…' is not a number\n"
                 "zonecode: standard input, line 2: too long for a code\n"_ba
        << 1 << none;
    call("reverse escapes format, bidi and invisible characters and the quote",
         {u"-r"_s, u"--"_s, u"\u202E1061"_s, u"\uFEFF5448"_s, u"54\u200B48"_s, u"\u00A05448\u3000"_s, u"a'b\"c"_s},
         nothing)
        << "\n\n\n\n\n"_ba
        << "zonecode: argument 1: '\\u202E1061' is not a number\n"
           "zonecode: argument 2: '\\uFEFF5448' is not a number\n"
           "zonecode: argument 3: '54\\u200B48' is not a number\n"
           "zonecode: argument 4: '\\u00A05448\\u3000' is not a number\n"
           "zonecode: argument 5: 'a\\'b\\\"c' is not a number\n"_ba
        << 1 << none;
    // (1 << 20) − 4 spaces plus four digits is a line of exactly 1,048,576 bytes before its CR LF,
    // and it is read. One space more, 1,048,577 bytes, is too long. The CR LF does not count
    // towards the length.
    call("reverse reads a line of 1 MiB that ends in CR LF", {u"-r"_s},
         QByteArray((1 << 20) - 4, ' ') + "5448\r\n" + QByteArray((1 << 20) - 3, ' ') + "5448\r\n")
        << "中\n\n"_ba
        << "zonecode: standard input, line 2: too long for a code\n"_ba << 1 << none;
    // 2147483648 and −2147483649 lie just outside a 32-bit int, and $80000000 is 2147483648 in
    // hexadecimal. Each gets the same refusal as 70000.
    call("reverse refuses a number out of range as a code, however large",
         {u"-r"_s, u"--"_s, u"70000"_s, u"2147483648"_s, u"-2147483649"_s, u"$80000000"_s}, nothing)
        << "\n\n\n\n"_ba
        << "zonecode: argument 1: 70000 is not a GB 2312 code\n"
           "zonecode: argument 2: 2147483648 is not a GB 2312 code\n"
           "zonecode: argument 3: -2147483649 is not a GB 2312 code\n"
           "zonecode: argument 4: $80000000 is not a GB 2312 code\n"_ba
        << 1 << none;
    // /dev/zero is one endless line of NULs. With -t the header is written first, so head's single
    // byte is the header's first byte. head then exits and zc must end as well; otherwise timeout
    // would give 124 instead of the echoed 0.
    script("reverse of an endless line answers it, and ends when the reader stops",
           u"timeout 60 sh -c '$ZONECODE_COMMAND -r -t </dev/zero 2>/dev/null | head -c 1'; echo \" status $?\""_s)
        << "\xE5 status 0\n"_ba << nothing << 0 << none;
    // Here the one byte head keeps is an LF. After head exits, the program must end by itself,
    // without anything left to write, before the 60 seconds of timeout run out.
    script("reverse notices a reader that stopped even while it writes nothing",
           u"timeout 60 sh -c '$ZONECODE_COMMAND -r </dev/zero 2>/dev/null | head -c 1'; echo \" status $?\""_s)
        << "\n status 0\n"_ba << nothing << 0
        << u"Windows tells that a pipe's reader has gone only to a write of something"_s;

    // The code table by zone.
    call("the grid of a zone as printed tables show it", {u"-g"_s, u"1"_s}, nothing)
        << "01 区 标点、符号\n"
           "  ０１２３４５６７８９\n"
           "0 \u3000\u3000、。·ˉˇ¨〃々\n"
           "1 —～‖…‘’“”〔〕\n"
           "2 〈〉《》「」『』〖〗\n"
           "3 【】±×÷∶∧∨∑∏\n"
           "4 ∪∩∈∷√⊥∥∠⌒⊙\n"
           "5 ∫∮≡≌≈∽∝≠≮≯\n"
           "6 ≤≥∞∵∴♂♀°′″\n"
           "7 ℃＄¤￠￡‰§№☆★\n"
           "8 ○●◎◇◆□■△▲※\n"
           "9 →←↑↓〓\u3000\u3000\u3000\u3000\u3000\n"_ba
        << nothing << 0 << none;
    // Zones may be given one by one or as a range, and 87-87 is a range of one zone. A blank line
    // separates the two grids, and each title names the zone's first and last hanzi.
    call("the grid of the zones named, a range among them, a blank line between", {u"--grid"_s, u"55"_s, u"87-87"_s},
         nothing)
        << "55 区 一级汉字 住–座\n"
           "  ０１２３４５６７８９\n"
           "0 \u3000住注祝驻抓爪拽专砖\n"
           "1 转撰赚篆桩庄装妆撞壮\n"
           "2 状椎锥追赘坠缀谆准捉\n"
           "3 拙卓桌琢茁酌啄着灼浊\n"
           "4 兹咨资姿滋淄孜紫仔籽\n"
           "5 滓子自渍字鬃棕踪宗综\n"
           "6 总纵邹走奏揍租足卒族\n"
           "7 祖诅阻组钻纂嘴醉最罪\n"
           "8 尊遵昨左佐柞做作坐座\n"
           "9 \u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\n"
           "\n"
           "87 区 二级汉字 鳌–齄\n"
           "  ０１２３４５６７８９\n"
           "0 \u3000鳌鳍鳎鳏鳐鳓鳔鳕鳗\n"
           "1 鳘鳙鳜鳝鳟鳢靼鞅鞑鞒\n"
           "2 鞔鞯鞫鞣鞲鞴骱骰骷鹘\n"
           "3 骶骺骼髁髀髅髂髋髌髑\n"
           "4 魅魃魇魉魈魍魑飨餍餮\n"
           "5 饕饔髟髡髦髯髫髻髭髹\n"
           "6 鬈鬏鬓鬟鬣麽麾縻麂麇\n"
           "7 麈麋麒鏖麝麟黛黜黝黠\n"
           "8 黟黢黩黧黥黪黯鼢鼬鼯\n"
           "9 鼹鼷鼽鼾齄\u3000\u3000\u3000\u3000\u3000\n"_ba
        << nothing << 0 << none;
    script("the grid as a table, a row per cell with its state and its other form",
           u"zc -g -t 1-2 | sed -n '1p;2p;5p;11p;96p;170p'"_s)
        << "区位码\t区\t位\t字符\t码位\t国标码\t机内码\t状态\t另一形式\n"
           "0101\t1\t1\t\u3000\tU+3000\t2121\tA1A1\tGB 2312\t\n"
           "0104\t1\t4\t·\tU+00B7\t2124\tA1A4\ttwo forms\t・\n"
           "0110\t1\t10\t—\tU+2014\t212A\tA1AA\ttwo forms\t―\n"
           "0201\t2\t1\tⅰ\tU+2170\t2221\tA2A1\tGBK only\t\n"
           "0275\t2\t75\t㈦\tU+3226\t226B\tA2EB\tGB 2312\t\n"_ba
        << nothing << 0 << none;
    script("the grid as a table marks user-defined and empty cells",
           u"zc -g -t 10 88 | sed -n '2p;96p'; zc -g -t 55 | sed -n '90p'"_s)
        << "1001\t10\t1\t\t\t2A21\tAAA1\tuser-defined\t\n"
           "8801\t88\t1\t\t\t7821\tF8A1\tuser-defined\t\n"
           "5589\t55\t89\t座\tU+5EA7\t5779\tD7F9\tGB 2312\t\n"_ba
        << nothing << 0 << none;
    // 8836 rows plus the header make 8837 lines. The printed grid has 12 lines per zone and a
    // blank line between zones: 94 × 12 + 93 = 1221.
    script("the whole grid is 94 zones of 94 cells", u"zc -g -t | wc -l; zc -g | wc -l"_s) << "8837\n"
                                                                                              "1221\n"_ba
                                                                                           << nothing << 0 << none;
    // 16 is valid; only 95 is named.
    call("a zone out of range is a usage error that names it", {u"-g"_s, u"16"_s, u"95"_s}, nothing)
        << nothing << usageError("--grid: '95' is not a zone (1 to 94, or a range such as 16-55)") << 2 << none;
    // A range has to run upward.
    call("a range backwards is a usage error", {u"--grid"_s, u"20-16"_s}, nothing)
        << nothing << usageError("--grid: '20-16' is not a zone (1 to 94, or a range such as 16-55)") << 2 << none;
    // Every step of the exam's arithmetic.
    call("explain a 国标码: the exam reads 4036H as 3222", {u"-e"_s, u"4036H"_s}, nothing)
        << "4036H: 国标码\n"
           "  字符    蓝 U+84DD\n"
           "  区位码  3222 = 32 区 22 位\n"
           "  国标码  4036H\n"
           "  机内码  C0B6H\n"
           "  步骤    区位码 3222 → 十六进制 2016H → +2020H → 国标码 4036H → +8080H → 机内码 C0B6H\n"
           "  读音    lán\n"
           "  HZK16   93920 (0x16EE0)\n"_ba
        << nothing << 0 << none;
    // B3A3 is read as a 机内码: B3H − A0H = 19 and A3H − A0H = 3, giving 1903, with offset (18 × 94 +
    // 2) × 32 = 54208. 5448 is first taken as a 区位码, and the heading says what 5448H would be as a
    // 国标码.
    call("explain a 机内码 and a 区位码: B3A3 is zone 19, 5448 is 5650H and D6D0H",
         {u"--explain"_s, u"B3A3"_s, u"5448"_s}, nothing)
        << "B3A3: 机内码\n"
           "  字符    常 U+5E38\n"
           "  区位码  1903 = 19 区 3 位\n"
           "  国标码  3323H\n"
           "  机内码  B3A3H\n"
           "  步骤    机内码 B3A3H → −8080H → 国标码 3323H → −2020H → 十六进制 1303H → 区位码 1903\n"
           "  读音    cháng\n"
           "  HZK16   54208 (0xD3C0)\n"
           "\n"
           "5448: 区位码 (as a 国标码 write 5448H: 匀)\n"
               + ExplainedZhong
        << nothing << 0 << none;
    // 0101 is the first cell, at HZK16 offset 0, and has no 读音 line. 1601 and 5601 open levels 1
    // and 2: 15 × 94 × 32 = 45120 and 55 × 94 × 32 = 165440.
    call("explain the first cells and the first level-2 hanzi", {u"-e"_s, u"1601"_s, u"0101"_s, u"5601"_s}, nothing)
        << "1601: 区位码\n"
           "  字符    啊 U+554A\n"
           "  区位码  1601 = 16 区 1 位\n"
           "  国标码  3021H\n"
           "  机内码  B0A1H\n"
           "  步骤    区位码 1601 → 十六进制 1001H → +2020H → 国标码 3021H → +8080H → 机内码 B0A1H\n"
           "  读音    ā á ǎ à a\n"
           "  HZK16   45120 (0xB040)\n"
           "\n"
           "0101: 区位码\n"
           "  字符    \u3000 U+3000\n"
           "  区位码  0101 = 1 区 1 位\n"
           "  国标码  2121H\n"
           "  机内码  A1A1H\n"
           "  步骤    区位码 0101 → 十六进制 0101H → +2020H → 国标码 2121H → +8080H → 机内码 A1A1H\n"
           "  HZK16   0 (0x0)\n"
           "\n"
           "5601: 区位码\n"
           "  字符    亍 U+4E8D\n"
           "  区位码  5601 = 56 区 1 位\n"
           "  国标码  5821H\n"
           "  机内码  D8A1H\n"
           "  步骤    区位码 5601 → 十六进制 3801H → +2020H → 国标码 5821H → +8080H → 机内码 D8A1H\n"
           "  读音    chù\n"
           "  HZK16   165440 (0x28640)\n"_ba
        << nothing << 0 << none;
    // A cell with two forms lists both characters with their sources and has no 读音. 212AH is read
    // as a 国标码: 2AH − 20H = 10. Offsets 3 × 32 = 96 and 9 × 32 = 288.
    call("explain both forms of 0104 and 0110", {u"-e"_s, u"0104"_s, u"212AH"_s}, nothing)
        << "0104: 区位码\n"
           "  字符    · U+00B7 (code page 936), ・ U+30FB (GB 2312)\n"
           "  区位码  0104 = 1 区 4 位\n"
           "  国标码  2124H\n"
           "  机内码  A1A4H\n"
           "  步骤    区位码 0104 → 十六进制 0104H → +2020H → 国标码 2124H → +8080H → 机内码 A1A4H\n"
           "  HZK16   96 (0x60)\n"
           "\n"
           "212AH: 国标码\n"
           "  字符    — U+2014 (code page 936), ― U+2015 (GB 2312)\n"
           "  区位码  0110 = 1 区 10 位\n"
           "  国标码  212AH\n"
           "  机内码  A1AAH\n"
           "  步骤    区位码 0110 → 十六进制 010AH → +2020H → 国标码 212AH → +8080H → 机内码 A1AAH\n"
           "  HZK16   288 (0x120)\n"_ba
        << nothing << 0 << none;
    // Each query is refused with its own reason, and nothing goes to standard output.
    call("explain refuses what is no GB 2312 cell, with the reason",
         {u"-e"_s, u"0201"_s, u"9596"_s, u"镕"_s, u"5590"_s}, nothing)
        << nothing
        << "zonecode: 0201: a GBK-only cell, not GB 2312\n"
           "zonecode: 9596: zone 95 and position 96 are out of range 1–94\n"
           "zonecode: 镕: not in GB 2312 (GBK E946)\n"
           "zonecode: 5590: the cell is empty\n"_ba
        << 1 << none;
    // 5650 and 4E2D each have a second reading, which the heading names. 4E2DH as a 国标码 gives 4EH
    // − 20H = 46 and 2DH − 20H = 13, so 4613, 苇, at (45 × 94 + 12) × 32 = 135744.
    call("explain says the other reading of four digits and of four hexadecimal digits",
         {u"-e"_s, u"5650"_s, u"4E2D"_s}, nothing)
        << "5650: 区位码 (as a 国标码 write 5650H: 中)\n"
           + ExplainedBian +
           "\n"
           "4E2D: 国标码 (as a code point write U+4E2D: 中)\n"
           "  字符    苇 U+82C7\n"
           "  区位码  4613 = 46 区 13 位\n"
           "  国标码  4E2DH\n"
           "  机内码  CEADH\n"
           "  步骤    区位码 4613 → 十六进制 2E0DH → +2020H → 国标码 4E2DH → +8080H → 机内码 CEADH\n"
           "  读音    wěi\n"
           "  HZK16   135744 (0x21240)\n"_ba
        << nothing << 0 << none;
    // U+4E2D names 中 by code point, and the full-width ５４４８ reads as 5448. xx fails, which makes
    // the status 1, while the other answers are still written.
    call("explain reads a code point and full-width digits, and names what is no syllable",
         {u"-e"_s, u"U+4E2D"_s, u"５４４８"_s, u"xx"_s}, nothing)
        << "U+4E2D: code point\n"
           + ExplainedZhong +
           "\n"
           "５４４８: 区位码 (as a 国标码 write 5448H: 匀)\n"
           + ExplainedZhong
        << "zonecode: xx: not a pinyin syllable\n"_ba << 1 << none;
    // A pinyin query without tones lists every hanzi with that reading; nve stands for nüè.
    call("explain every hanzi with a pinyin reading", {u"-e"_s, u"nve"_s}, nothing)
        << "nve: pinyin, 2 hanzi\n" + ExplainedNve << nothing << 0 << none;
    // Scripts that need files make them in a folder of their own, and
    // remove it. An HZK16 font of zones firstZone..87 is made as the test
    // needs it: every row of a glyph holds its cell's zone and position, so
    // that a glyph shows where it was read from.
    const QString inFolder = u"cd \"$(mktemp -d)\"; "_s;
    // With firstZone 1 the font holds zones 1 to 87: 87 × 94 glyphs of 32 bytes, 261,696 bytes.
    // Each of a glyph's 16 rows is the two bytes zone and position, so 中 shows 36H 30H in every
    // row.
    const auto hzk16 = [](const QString &file, int firstZone) {
        return u"python3 -c \"import sys; sys.stdout.buffer.write(b''.join(bytes([z, p]) * 16 "
               "for z in range(%1, 88) for p in range(1, 95)))\" >%2; "_s.arg(firstZone)
                   .arg(file);
    };
    // An audit for GB 2312.
    script("check names each character GB 2312 lacks by line and column, and what GBK has of it",
           inFolder
               + u"printf '王镕\\r\\n喆和堃 😀\\r\\nⅰ\\377中\\r\\n' >f; zc -c f; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "f:1:2: 镕 U+9555 is not in GB 2312 (GBK E946)\n"
           "f:2:1: 喆 U+5586 is not in GB 2312 (GBK 86B4)\n"
           "f:2:3: 堃 U+5803 is not in GB 2312 (GBK 88D2)\n"
           "f:2:5: 😀 U+1F600 is not in GB 2312 (not in GBK either)\n"
           "f:3:1: ⅰ U+2170 is not in GB 2312 (GBK A2A1)\n"
           "f:3:2: invalid UTF-8 (ff)\n"
           "status 1\n"_ba
        << "zonecode: 6 findings, 5 distinct characters, on 3 lines\n"_ba << 0 << none;
    // The findings table has separate columns for file, line and column. The GBK column is empty
    // for 😀, and the bad byte is a row holding only its description.
    script("check writes its findings as a table with -t",
           inFolder + u"printf '王镕\\r\\n喆和堃 😀\\r\\nⅰ\\377中\\r\\n' >f; zc --check -t f; rm -r \"$PWD\""_s)
        << "文件\t行\t列\t字符\t码位\tGBK\t说明\n"
           "f\t1\t2\t镕\tU+9555\tE946\tnot in GB 2312\n"
           "f\t2\t1\t喆\tU+5586\t86B4\tnot in GB 2312\n"
           "f\t2\t3\t堃\tU+5803\t88D2\tnot in GB 2312\n"
           "f\t2\t5\t😀\tU+1F600\t\tnot in GB 2312\n"
           "f\t3\t1\tⅰ\tU+2170\tA2A1\tnot in GB 2312\n"
           "f\t3\t2\t\t\t\tinvalid UTF-8 (ff)\n"_ba
        << "zonecode: 6 findings, 5 distinct characters, on 3 lines\n"_ba << 0 << none;
    // With no findings standard output stays empty, and the summary on standard error says so; the
    // status is 0.
    call("check of standard input that fits", {u"-c"_s}, "王中国\n"_ba)
        << nothing << "zonecode: no findings: every character fits GB 2312\n"_ba << 0 << none;
    call("check names standard input as -", {u"-c"_s, u"-"_s}, "a\n\n ɑ\n"_ba)
        << "-:3:2: ɑ U+0251 is not in GB 2312 (GBK A8BB)\n"_ba
        << "zonecode: 1 finding, 1 distinct character, on 1 line\n"_ba << 1 << none;
    // When GBK is asked for, the CR before the LF belongs to the line end and is no finding.
    call("check reads GBK when asked for", {u"-c"_s, u"--input-encoding=gbk"_s},
         "\xCD\xF5\xE9"
         "F\x0D\n"_ba)
        << "standard input:1:2: 镕 U+9555 is not in GB 2312 (GBK E946)\n"_ba
        << "zonecode: 1 finding, 1 distinct character, on 1 line\n"_ba << 1 << none;
    // Read as UTF-8, the three bytes that are no UTF-8 are three findings at columns 1 to 3, with
    // no distinct character among them; the ASCII F after them fits.
    call("check of GBK read as UTF-8 names the bad bytes and gives the hint", {u"-c"_s, u"--input-encoding=utf8"_s},
         "\xCD\xF5\xE9"
         "F\n"_ba)
        << "standard input:1:1: invalid UTF-8 (cd)\n"
           "standard input:1:2: invalid UTF-8 (f5)\n"
           "standard input:1:3: invalid UTF-8 (e9)\n"_ba
        << "zonecode: standard input: not UTF-8, but it reads as GBK: try --input-encoding=gbk\n"
           "zonecode: 3 findings, 0 distinct characters, on 1 line\n"_ba
        << 1 << none;
    // The file that cannot be opened is named, and checking goes on with -. 中 fits, so the summary
    // finds nothing in what could be read, yet the echoed status is 1.
    script("check goes on past a file it cannot open", u"echo 中 | zc -c /nonexistent/f -; echo \"status $?\""_s)
        << "status 1\n"_ba
        << "zonecode: /nonexistent/f: cannot open it: No such file or directory\n"
           "zonecode: no findings in what could be read\n"_ba
        << 0 << none;
    // File names as typed: a backslash is no character to escape.
    script("check prints a name as typed, backslashes and all",
           inFolder + uR"(printf '镕\n' >'c:\t\names.txt'; zc -c 'c:\t\names.txt' 'c:\t\missing.txt'; s=$?; rm -r "$PWD"; exit $s)"_s)
        << "c:\\t\\names.txt:1:1: 镕 U+9555 is not in GB 2312 (GBK E946)\n"_ba
        << "zonecode: c:\\t\\missing.txt: cannot open it: No such file or directory\n"
           "zonecode: 1 finding, 1 distinct character, on 1 line\n"_ba
        << 1 << u"Windows reads these backslashes as folders (scripts/test-windows prints a path of its own)"_s;
    // A name that holds an LF is written as 'a'$'\n''b', so the message stays one line.
    script("check quotes a name with a line end as coreutils does", u"zc -c \"$(printf 'a\\nb')\""_s)
        << nothing
        << "zonecode: 'a'$'\\n''b': cannot open it: No such file or directory\n"
           "zonecode: no findings in what could be read\n"_ba
        << 1 << u"Windows refuses a line end in a name as an invalid argument"_s;
    // >>f makes the output the file to be checked. It is refused, nothing is appended, and cat
    // shows f unchanged.
    script("check refuses to read the file it writes to",
           inFolder + u"echo 镕 >f; zc -c f >>f; echo \"status $?\"; cat f; rm -r \"$PWD\""_s)
        << "status 1\n"
           "镕\n"_ba
        << "zonecode: f is the output file\n"
           "zonecode: no findings in what could be read\n"_ba
        << 0 << none;
    // Dot-matrix fonts, on a font made here: every row of a glyph holds its cell's zone and position.
    script("font: where the glyph of 中 lies in HZK16, and the glyph drawn",
           inFolder + hzk16(u"f16"_s, 1) + u"zc --font f16 --glyph-size 16 中; rm -r \"$PWD\""_s)
        << "中 5448: offset 160928 (0x274A0)\n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"
           "    ████  ████      ████        \n"_ba
        << nothing << 0 << none;
    // 齄 8794 is the last cell of zone 87: ((87 − 1) × 94 + (94 − 1)) × 32 = 261664. Its rows hold
    // 57H and 5EH, which are 87 and 94.
    script("font: the largest HZK16 offset, that of 齄, as a C initialiser",
           inFolder + hzk16(u"f16"_s, 1) + u"zc --font f16 --c-array 齄; rm -r \"$PWD\""_s)
        << "/* 齄 U+9F44, 区位码 8794, offset 261664 (0x3FE20) */\n"
           "static const unsigned char glyph_8794[32] = {\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "    0x57, 0x5E,\n"
           "};\n"_ba
        << nothing << 0 << none;
    // 261000 bytes are 8156 whole glyphs plus 8 bytes, hence the warning. 齄 needs bytes 261664 to
    // 261695 and is refused. 啊 at 45120 is still drawn: 10H and 01H light pixels 4 and 16.
    script("font: a cell the file is too short for is refused, and the rest go on",
           inFolder + hzk16(u"f16"_s, 1)
               + u"head -c 261000 f16 >short; zc --font short 齄啊; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "啊 1601: offset 45120 (0xB040)\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "      ██                      ██\n"
           "status 1\n"_ba
        << "zonecode: short: warning: its 261000 bytes are no whole number of 32-byte glyphs\n"
           "zonecode: short: 齄 U+9F44, 区位码 8794: needs 32 bytes at offset 261664, but the file has 261000 bytes\n"_ba
        << 0 << none;
    // --first-zone 16 tells zc the font starts at zone 16, so 啊 1601 is at offset 0. 、 is in zone
    // 1, before the font starts, and 镕 has no GB 2312 cell. The echo shows zc's status 1; QProcess
    // sees the script's 0.
    script("font: a cell before the first zone is refused, and so is a character GB 2312 lacks",
           inFolder + hzk16(u"hanzi16"_s, 16)
               + u"zc --font hanzi16 --first-zone 16 --c-array 、 镕 啊; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "/* 啊 U+554A, 区位码 1601, offset 0 (0x0) */\n"
           "static const unsigned char glyph_1601[32] = {\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "    0x10, 0x01,\n"
           "};\n"
           "status 1\n"_ba
        << "zonecode: hanzi16: 、 U+3001, 区位码 0102: zone 1 lies before the font's first zone 16\n"
           "zonecode: hanzi16: 镕 U+9555 is not in GB 2312: no HZK font has it\n"_ba
        << 0 << none;
    // 48 copies of 80H 00H 01H make two 24-pixel glyphs of 72 bytes each. 、 0102 is the second, at
    // offset 72, and each of its rows lights the first and the last pixel.
    script("font: the rows of a glyph of 24 pixels are three bytes wide, the leftmost pixel the highest bit",
           inFolder
               + u"printf '\\200\\000\\001%.0s' $(seq 48) >f24; zc --font f24 --glyph-size 24 、; rm -r \"$PWD\""_s)
        << "、 0102: offset 72 (0x48)\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"
           "██                                            ██\n"_ba
        << nothing << 0 << none;
    // The new modes on a full disk and a closed output.
    script("grid to a full disk fails", u"zc -g >/dev/full"_s)
        << nothing << "zonecode: cannot write the output: No space left on device\n"_ba << 1 << none;
    // Each mode below is run against /dev/full, whose writes fail with ENOSPC, and against a
    // closed standard output, which gives EBADF.
    script("grid to a closed output fails", u"zc -g >&-"_s)
        << nothing << "zonecode: cannot write the output: Bad file descriptor\n"_ba << 1 << none;
    script("explain to a full disk fails", u"zc -e 5448 >/dev/full"_s)
        << nothing << "zonecode: cannot write the output: No space left on device\n"_ba << 1 << none;
    script("explain to a closed output fails", u"zc -e 5448 >&-"_s)
        << nothing << "zonecode: cannot write the output: Bad file descriptor\n"_ba << 1 << none;
    script("check to a full disk fails", u"echo 镕 | zc -c >/dev/full"_s)
        << nothing << "zonecode: cannot write the output: No space left on device\n"_ba << 1 << none;
    script("check to a closed output fails", u"echo 镕 | zc -c >&-"_s)
        << nothing << "zonecode: cannot write the output: Bad file descriptor\n"_ba << 1 << none;
    // The output fails even though the font was read; the echo shows status 1, while QProcess sees
    // the script's 0.
    script("font to a full disk fails",
           inFolder + hzk16(u"f16"_s, 1) + u"zc --font f16 中 >/dev/full; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: cannot write the output: No space left on device\n"_ba << 0 << none;
    // Dot-matrix fonts made and read back (--make-font, the layouts, and
    // --font's refusals). layout9.bdf is a bitmap font of one 9 x 9 glyph,
    // 中: an F with a dot in the far corner, so that every scan, bit order
    // and padding bit shows; its cell lies at 5029 x 18 = 90522 bytes.
    const QString bdf9 =
        u"printf '%s\\n' 'STARTFONT 2.1' 'FONT -test-layout-medium-r-normal--9-90-75-75-c-90-iso10646-1' "
        "'SIZE 9 75 75' 'FONTBOUNDINGBOX 9 9 0 0' 'STARTPROPERTIES 5' 'PIXEL_SIZE 9' 'FONT_ASCENT 9' "
        "'FONT_DESCENT 0' 'CHARSET_REGISTRY \"ISO10646\"' 'CHARSET_ENCODING \"1\"' 'ENDPROPERTIES' 'CHARS 1' "
        "'STARTCHAR U+4E2D' 'ENCODING 20013' 'SWIDTH 1000 0' 'DWIDTH 9 0' 'BBX 9 9 0 0' 'BITMAP' "
        "FF00 8000 8000 F800 8000 8000 8000 8000 0080 ENDCHAR ENDFONT >layout9.bdf; "_s;
    // od prints the cell's 18 bytes at 90522 in hexadecimal, and tr folds them onto one line with
    // single spaces, the form the layout rows give.
    const QString cell9 = u"od -An -tx1 -v -j90522 -N18 f9 | tr -s ' \\n' ' '; echo; "_s;
    // Each layout row builds the font from layout9.bdf with its options, prints the one cell's
    // bytes, and reads the font back with the same options. The drawing must come out the same for
    // every layout, so only the bytes differ between rows.
    const auto layoutRow = [&](const char *name, const QString &options, const QByteArray &bytes) {
        script(name, inFolder + bdf9 + u"zc --make-font layout9.bdf --glyph-size 9 %1 -o f9 2>/dev/null; "_s.arg(options)
                         + cell9 + u"zc --font f9 --glyph-size 9 %1 中; rm -r \"$PWD\""_s.arg(options))
            << bytes + "中 5448: offset 90522 (0x1619A)\n"
                       "████████████████  \n"
                       "██                \n"
                       "██                \n"
                       "██████████        \n"
                       "██                \n"
                       "██                \n"
                       "██                \n"
                       "██                \n"
                       "                ██\n"_ba
            << nothing << 0 << none;
    };
    // Rows, highest bit first: two bytes per row, with the ninth pixel in the top bit of the
    // second byte. The top bar is FF 00 and the lone dot is 00 80.
    layoutRow("make-font: rows, the first pixel the highest bit, read back", u""_s,
              " ff 00 80 00 80 00 f8 00 80 00 80 00 80 00 80 00 00 80 \n"_ba);
    // Lowest bit first mirrors every byte: 80H becomes 01H.
    layoutRow("make-font: rows, the first pixel the lowest bit, read back", u"--bit-order=lsb"_s,
              " ff 00 01 00 01 00 1f 00 01 00 01 00 01 00 01 00 00 01 \n"_ba);
    // Columns, two bytes each. Column 1 has rows 1 to 8 (FF 00); columns 2 to 5 have rows 1 and 4
    // (90 00); columns 6 to 8 have row 1 (80 00); column 9 has only row 9 (00 80).
    layoutRow("make-font: columns, top to bottom, read back", u"--scan=columns"_s,
              " ff 00 90 00 90 00 90 00 90 00 80 00 80 00 80 00 00 80 \n"_ba);
    // Row-columns gives the left eight pixels of all nine rows first, ending with 00 for row 9.
    // Then come the right halves: eight 00 bytes and 80 for the dot.
    layoutRow("make-font: row-columns, down the left 8 pixels first, read back", u"--scan=row-columns"_s,
              " ff 80 80 f8 80 80 80 80 00 00 00 00 00 00 00 00 00 80 \n"_ba);
    // Column-rows with the lowest bit on top gives pages of eight rows. Page 1 is FF, then 09 for
    // the columns with rows 1 and 4, then 01 and 00; page 2 holds row 9, where only column 9 has
    // 01.
    layoutRow("make-font: column-rows, an SSD1306's pages, read back", u"--scan=column-rows --bit-order=lsb"_s,
              " ff 09 09 09 09 01 01 01 00 00 00 00 00 00 00 00 00 01 \n"_ba);
    // Inverted, every byte of the rows layout is complemented, padding bits included: 80H becomes
    // 7FH and FFH becomes 00.
    layoutRow("make-font: inverted, ink as 0 bits and padding as 1, read back", u"--invert"_s,
              " 00 ff 7f ff 7f ff 07 ff 7f ff 7f ff 7f ff 7f ff ff 7f \n"_ba);
    // ・ (0104) is not missing: DejaVu has its other form, ·.
    script("make-font: a Latin font leaves every hanzi blank, no box drawn, and counts what is missing",
           inFolder
               + u"cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf latin.ttf; zc --make-font latin.ttf -o f16; "
                 "echo \"status $?\"; od -An -tx1 -v -j160928 -N32 f16 | tr -d ' \\n'; echo; ls; rm -r \"$PWD\""_s)
        << "status 1\n"
           "0000000000000000000000000000000000000000000000000000000000000000\n"
           "f16\n"
           "latin.ttf\n"_ba
        << "zonecode: latin.ttf: 7,138 of 7,445 characters are not in the font: \\u3000 U+3000 、 U+3001 。 U+3002 〃 "
           "U+3003 々 U+3005 …\n"_ba
        << 0 << none;
    // A text file is no font and a missing file cannot be opened; neither call leaves f16 behind,
    // so ls shows only text.ttf.
    script("make-font: a file that is no font, and one that is not there",
           inFolder
               + u"echo hello >text.ttf; zc --make-font text.ttf -o f16; echo \"status $?\"; "
                 "zc --make-font none.ttf -o f16; echo \"status $?\"; ls; rm -r \"$PWD\""_s)
        << "status 1\n"
           "status 1\n"
           "text.ttf\n"_ba
        << "zonecode: text.ttf: not a font that FreeType reads, or one cut short\n"
           "zonecode: none.ttf: cannot open it: No such file or directory\n"_ba
        << 0 << none;
    // 257 is one above the range of 1 to 256.
    call("make-font: a glyph size of 257 is a usage error",
         {u"--make-font=f.ttf"_s, u"--glyph-size=257"_s, u"-o"_s, u"f"_s}, nothing)
        << nothing << usageError("--glyph-size: '257' is not a number from 1 to 256") << 2 << none;
    // The font is binary, so --make-font without -o is a usage error.
    call("make-font: the binary file needs -o", {u"--make-font=f.ttf"_s}, nothing)
        << nothing << usageError("--make-font: the font is binary: name the file to write with -o FILE") << 2 << none;
    // -o next to --font is refused, since -o only names --make-font's output.
    call("make-font: -o goes with --make-font only", {u"--font=f"_s, u"-o"_s, u"x"_s, u"中"_s}, nothing)
        << nothing << usageError("--output goes with --make-font only") << 2 << none;
    // Any other scan is refused, and the four accepted ones are named.
    call("make-font: a scan is one of four", {u"--font=f"_s, u"--scan=diagonal"_s, u"中"_s}, nothing)
        << nothing << usageError("--scan: 'diagonal' is not a scan (rows, columns, row-columns or column-rows)") << 2
        << none;
    // trap '' XFSZ makes an over-size write fail with File too large instead of killing zc, and
    // ulimit limits only this subshell. The echoed status is grep's, not zc's. ls and cat then
    // show the old f9, unchanged, and no other file.
    script("make-font: a write that fails leaves no file, and the old one as it was",
           inFolder + bdf9
               + u"echo old >f9; (trap '' XFSZ; ulimit -f 8; zc --make-font layout9.bdf --glyph-size 9 -o f9 "
                 "2>&1 | grep -v 'not in the font'; echo \"status $?\"); ls; cat f9; rm -r \"$PWD\""_s)
        << "zonecode: f9: cannot write it: File too large\n"
           "status 0\n"
           "f9\n"
           "layout9.bdf\n"
           "old\n"_ba
        << nothing << 0 << u"ulimit -f and SIGXFSZ are POSIX's"_s;
    // talk runs zc on a pseudo-terminal, where -o - would write the font; zc refuses with status
    // 1.
    script("make-font: the binary file is not written to a terminal",
           inFolder + bdf9
               + u"$talk terminal $zc --make-font layout9.bdf --glyph-size 9 -o - </dev/null; rm -r \"$PWD\""_s)
        << "stderr: zonecode: --make-font: the font is binary: not written to a terminal\nstatus 1\n"_ba << nothing << 0
        << u"a pseudo-terminal is POSIX's"_s;
    // Windows' pipes and files get a CR before each LF of text; a font's bytes
    // must not.
    script("make-font: the font written to standard output is the file's bytes as they are",
           inFolder + bdf9
               + u"sed -i 's/^0080$/0A00/' layout9.bdf; "
                 "zc --make-font layout9.bdf --glyph-size 9 -o f 2>/dev/null; "
                 "zc --make-font layout9.bdf --glyph-size 9 -o - 2>/dev/null >g; "
                 "cmp f g && echo same; od -An -tx1 -v g | tr ' ' '\\n' | grep -cx 0a; rm -r \"$PWD\""_s)
        << "same\n1\n"_ba << nothing << 0 << none;
    // 中 中 is one distinct character, so one glyph; 中国 gives two, and the message about 国 is
    // discarded. cut keeps the first three words of the file's first line.
    script("make-font: the C arrays' first line counts their glyphs, one or more",
           inFolder + bdf9
               + u"zc --make-font layout9.bdf --glyph-size 9 --c-array 中 中 | head -n 1 | cut -d ' ' -f 1-3; "
                 "zc --make-font layout9.bdf --glyph-size 9 --c-array 中国 2>/dev/null | head -n 1 | cut -d ' ' -f 1-3; "
                 "rm -r \"$PWD\""_s)
        << "/* 1 glyph\n/* 2 glyphs\n"_ba << nothing << 0 << none;
    // The repeated 中 gives one glyph. Both compilers must accept the file with warnings as errors,
    // and tail shows the last seven lines: the comment and the declarations of the two tables.
    script("make-font: C arrays of the distinct characters, sorted by code, compile as C and C++",
           inFolder + bdf9
               + u"zc --make-font layout9.bdf --glyph-size 9 --c-array 中 中 >g.c; echo \"status $?\"; "
                 "$cc -Wall -Wextra -Werror -c g.c && $cxx -Wall -Wextra -Werror -x c++ -c g.c -o g.o "
                 "&& echo compiled; tail -n 7 g.c; rm -r \"$PWD\""_s)
        << "status 0\n"
           "compiled\n"
           "/* The glyphs' 区位码 in ascending order, for a binary search: glyphs[i] is the\n"
           "   glyph of glyph_codes[i]. Declared extern first, so that C++ links them\n"
           "   from other files too. */\n"
           "extern const unsigned short glyph_codes[1];\n"
           "const unsigned short glyph_codes[1] = {5448};\n"
           "extern const unsigned char *const glyphs[1];\n"
           "const unsigned char *const glyphs[1] = {glyph_5448};\n"_ba
        << nothing << 0 << none;
    // 中国中 ・ · names 中, 国 and both forms of 0104: three distinct cells, so three static arrays, and
    // the file compiles as C and as C++.
    script("font: a C array names each cell once, whichever of its forms is asked, and compiles",
           inFolder + hzk16(u"f16"_s, 1)
               + u"zc --font f16 --c-array 中国中 ・ · >g.c; echo \"status $?\"; grep -c '^static' g.c; "
                 "$cc -c g.c && $cxx -x c++ -c g.c -o g.o && echo compiled; rm -r \"$PWD\""_s)
        << "status 0\n"
           "3\n"
           "compiled\n"_ba
        << nothing << 0 << none;
    // Opening a FIFO would wait for a writer. timeout 10 bounds that wait, and the refusal says
    // why a font must be a regular file.
    script("font: a FIFO is refused without waiting for a writer",
           inFolder + u"mkfifo ff; timeout 10 $zc --font ff 中; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: ff: not a regular file: a font is read at offsets\n"_ba << 0
        << u"Windows has no FIFO to make with mkfifo"_s;
    // A directory is refused once, not once per character.
    script("font: a folder is refused once, before any glyph",
           inFolder + u"mkdir adir; zc --font adir 中、; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: adir: cannot open it: Is a directory\n"_ba << 0 << none;
    // --font= with no name is a usage error that names --font.
    call("font: an empty file name is named as --font's", {u"--font="_s, u"中"_s}, nothing)
        << nothing << usageError("--font: the name of the font file is empty") << 2 << none;
    // Forced UTF-8, each bad byte is named with 'no character to look up', and the GBK hint
    // follows; no glyph is drawn.
    script("font: invalid input read as UTF-8 is named as invalid, with the GBK hint",
           inFolder + hzk16(u"f16"_s, 1)
               + u"printf '\\315\\365\\n' | zc --input-encoding=utf-8 --font f16; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: standard input, line 1, byte 1: invalid UTF-8 (cd): no character to look up\n"
           "zonecode: standard input, line 1, byte 2: invalid UTF-8 (f5): no character to look up\n"
           "zonecode: standard input: not UTF-8, but it reads as GBK: try --input-encoding=gbk\n"_ba
        << 0 << none;
    // Without --input-encoding the bytes are read as GBK. They give 王 4585, at ((45 − 1) × 94 +
    // (85 − 1)) × 32 = 135040.
    script("font: standard input in GBK is read as GBK, as in the other modes",
           inFolder + hzk16(u"f16"_s, 1)
               + u"printf '\\315\\365\\n' | zc --font f16 >out; echo \"status $?\"; head -n 1 out; rm -r \"$PWD\""_s)
        << "status 0\n王 4585: offset 135040 (0x20F80)\n"_ba
        << "zonecode: standard input: not UTF-8: read as GBK (code page 936)\n"_ba << 0 << none;
    // The eight letters have no GB 2312 cell: a to e are named, then the total of 8 is given.
    script("font: the first five refusals are named, then counted",
           inFolder + hzk16(u"f16"_s, 1)
               + u"printf 'abcdefgh\\n' | zc --font f16; echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: f16: a U+0061 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: b U+0062 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: c U+0063 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: d U+0064 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: e U+0065 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: 8 characters without a glyph in all\n"_ba
        << 0 << none;
    // U+10FFFD and U+10000 appear as themselves in the messages, while U+FFFFF is written as
    // \U000FFFFF, with eight hexadecimal digits.
    script("font: a plane-16 character is named with all its digits",
           inFolder + hzk16(u"f16"_s, 1)
               + u"printf '\\364\\217\\277\\275\\360\\220\\200\\200\\363\\277\\277\\277' | zc --font f16; "
                 "echo \"status $?\"; rm -r \"$PWD\""_s)
        << "status 1\n"_ba
        << "zonecode: f16: \xF4\x8F\xBF\xBD U+10FFFD is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: \xF0\x90\x80\x80 U+10000 is not in GB 2312: no HZK font has it\n"
           "zonecode: f16: \\U000FFFFF U+FFFFF is not in GB 2312: no HZK font has it\n"_ba
        << 0 << none;
    // The exam's 0000.
    call("--none writes its text in place of 无", {u"--none=0000"_s, u"镕中"_s, u"𠀀"_s}, nothing)
        << "镕(0000)中(5448)\n"
           "𠀀(0000)\n"_ba
        << nothing << 0 << none;
    // An empty --none leaves 镕's 区位码 column empty.
    call("--none in the table's 区位码 column, and an empty text", {u"--none="_s, u"-t"_s, u"镕"_s}, nothing)
        << "字符\t码位\t区位码\t国标码\t机内码\n"
           "镕\tU+9555\t\t\t\n"_ba
        << nothing << 0 << none;
    // --none with -r is refused.
    call("--none goes with the listing only", {u"--none=0000"_s, u"-r"_s, u"5448"_s}, nothing)
        << nothing << usageError("--none goes with the listing and its table only") << 2 << none;
    // A tab in --none's text is refused.
    call("--none takes no control character", {u"--none=a\tb"_s, u"中"_s}, nothing)
        << nothing << usageError("--none: the text may hold no control character, line end or invalid UTF-8") << 2
        << none;
    // Modes and their options.
    call("two modes are a usage error", {u"-g"_s, u"-c"_s}, nothing)
        << nothing << usageError("--grid and --check do not go together") << 2 << none;
    // --glyph-size without --font or --make-font is refused.
    call("the font options need a font", {u"--glyph-size=24"_s, u"中"_s}, nothing)
        << nothing << usageError("--glyph-size goes with --font or --make-font") << 2 << none;
    // 0 is below the range.
    call("a glyph size out of range is a usage error", {u"--font=f"_s, u"--glyph-size=0"_s, u"中"_s}, nothing)
        << nothing << usageError("--glyph-size: '0' is not a number from 1 to 256") << 2 << none;
    // -t and -e do not combine.
    call("--table does not go with --explain", {u"-e"_s, u"-t"_s, u"5448"_s}, nothing)
        << nothing << usageError("--table does not go with --explain") << 2 << none;
    // Options.
    call("an unknown option is a usage error", {u"--bogus"_s, u"中"_s}, nothing)
        << nothing << usageError("invalid option '--bogus'") << 2 << none;
    // --help-all is not taken as a form of --help.
    call("no option that does nothing", {u"--help-all"_s}, nothing)
        << nothing << usageError("invalid option '--help-all'") << 2 << none;
    // -tx is a bundle of letters: t is known, so only x is named.
    call("an unknown letter is a usage error", {u"-tx"_s}, nothing)
        << nothing << usageError("invalid option '-x'") << 2 << none;
    // A flag given a value with = is named whole.
    call("an option takes no value", {u"--table=1"_s}, nothing)
        << nothing << usageError("invalid option '--table=1'") << 2 << none;
    // In a bundle the unknown letter is a whole character, 中, not one of its bytes.
    call("an unknown option is shown as the text it is", {u"-t中"_s}, nothing)
        << nothing << usageError("invalid option '-中'") << 2 << none;
    call("an unknown option is shown escaped", {u"-\u202E"_s}, nothing)
        << nothing << usageError("invalid option '-\\u202E'") << 2 << none;
    // Both forms write one line: the program's name and its version.
    call("version", {u"--version"_s}, nothing) << "zonecode 1.0.20130328\n"_ba << nothing << 0 << none;
    call("version, short", {u"-V"_s}, nothing) << "zonecode 1.0.20130328\n"_ba << nothing << 0 << none;

    // Writing and reading that fail.
    const QByteArray noSpace = "zonecode: cannot write the output: No space left on device\n"_ba;
    // yes never ends, so the run can only end because zc stops at its first failed write; timeout
    // 60 bounds a run that does not stop.
    script("endless input to a full disk stops at the first failed write", u"yes 中国 | timeout 60 $zc >/dev/full"_s)
        << nothing << noSpace << 1 << none;
    script("so does the table", u"yes 中国 | timeout 60 $zc -t >/dev/full"_s) << nothing << noSpace << 1 << none;
    script("and reverse", u"yes 5448 | timeout 60 $zc -r >/dev/full"_s) << nothing << noSpace << 1 << none;
    script("the arguments' listing too", u"zc 中 >/dev/full"_s) << nothing << noSpace << 1 << none;
    // --help and -V also report the failed write instead of exiting with 0.
    script("help to a full disk fails", u"zc --help >/dev/full"_s) << nothing << noSpace << 1 << none;
    script("version to a full disk fails", u"zc -V >/dev/full"_s) << nothing << noSpace << 1 << none;
    // The ignored SIGPIPE is inherited by zc, so a stopped reader becomes a failed write. head
    // keeps 中 and the parenthesis, four bytes. The braces send zc's status to standard error,
    // after its Broken pipe message.
    script("a reader that stops is a failed write where SIGPIPE is ignored",
           u"trap '' PIPE; yes 中国 2>/dev/null | { timeout 60 $zc; echo \"status $?\" >&2; } | head -c 4"_s)
        << "中("_ba
        << "zonecode: cannot write the output: Broken pipe\nstatus 1\n"_ba << 0 << none;
    // 40,000,000 bytes of a with no LF make one long line. head keeps 12 bytes, two entries, and
    // zc dies by SIGPIPE without a message: 141 = 128 + 13.
    script("a reader that stops ends it quietly by SIGPIPE otherwise",
           u"head -c 40000000 /dev/zero | tr '\\0' a | { zc; echo \"status $?\" >&2; } | head -c 12"_s)
        << "a(无)a(无)"_ba
        << "status 141\n"_ba << 0 << sigpipe;
    // é could be listed, but standard output is closed, so the write fails with EBADF.
    script("a closed standard output is a failed write", u"zc é >&-"_s)
        << nothing << "zonecode: cannot write the output: Bad file descriptor\n"_ba << 1 << none;
    // With standard input closed, the read fails with EBADF and the status is 1.
    script("a closed standard input cannot be read", u"zc <&-"_s)
        << nothing << "zonecode: cannot read standard input: Bad file descriptor\n"_ba << 1 << closedInput;
    // With -r and both descriptors closed, only the read fails. Nothing is ever written, so no
    // write failure is reported.
    script("nothing to write to a closed standard output is no failure", u"zc -r <&- >&-; echo \"status $?\" >&2"_s)
        << nothing << "zonecode: cannot read standard input: Bad file descriptor\nstatus 1\n"_ba << 0 << closedInput;
    // Someone at a terminal, a program driving zonecode as a coprocess.
    const QString pty = u"Wine on a pseudo-terminal is not Windows' console"_s;
    // talk prefixes zc's standard output with answer:, its standard error with stderr:, and ends
    // with its status. On a terminal the prompt says how to end the input, and each line is
    // answered as soon as it ends.
    script("on a terminal each line is answered as it ends, and a line says how to end the input",
           u"$talk terminal $zc"_s, "中国\n啊\n"_ba)
        << "answer: 中(5448)国(2590)\nanswer: 啊(1601)\n"
           "stderr: zonecode: reading standard input, a line at a time; end it with Ctrl+D\nstatus 0\n"_ba
        << nothing << 0 << pty;
    // On a terminal the encoding is chosen from the first line, so the GBK note arrives with the
    // first answer.
    script("on a terminal GBK is answered as soon as its first line is typed", u"$talk terminal $zc"_s,
           "\xD6\xD0\xB9\xFA\n\xB0\xA1\n"_ba)
        << "answer: 中(5448)国(2590)\nanswer: 啊(1601)\n"
           "stderr: zonecode: reading standard input, a line at a time; end it with Ctrl+D\n"
           "stderr: zonecode: standard input: not UTF-8: read as GBK (code page 936)\nstatus 0\n"_ba
        << nothing << 0 << pty;
    // The refused code's empty answer also comes at once.
    script("on a terminal reverse answers each code as it is typed", u"$talk terminal $zc -r"_s, "5448\n0827\n"_ba)
        << "answer: 中\nanswer: \nstderr: zonecode: reading standard input, a line at a time; end it with Ctrl+D\n"
           "stderr: zonecode: standard input, line 2: 0827 is not a GB 2312 code\nstatus 1\n"_ba
        << nothing << 0 << pty;
    // On a pipe there is no prompt; --line-buffered makes each answer arrive before talk sends the
    // next line.
    script("a program that waits for each answer gets it with --line-buffered", u"$talk pipe $zc --line-buffered"_s,
           "中国\n啊\n"_ba)
        << "answer: 中(5448)国(2590)\nanswer: 啊(1601)\nstatus 0\n"_ba << nothing << 0 << none;
    const QString socketInput = u"Windows' C runtime names a reset connection EINVAL, not ECONNRESET"_s;
    // fail-reading passes on both lines and then makes the read fail. The first line is listed.
    // The cut second line is ended with the U+FFFD of its stray last byte, named at byte 4 because
    // 啊 takes bytes 1 to 3, after the read error.
    script("when reading fails, what was read is listed, a cut line ended and its cut sequence named",
           u"$failreading $zc --line-buffered"_s, "中国\n啊\xE5"_ba)
        << "中(5448)国(2590)\n啊(1601)\xEF\xBF\xBD(无)\n"
           "zonecode: cannot read standard input: Connection reset by peer\n"
           "zonecode: standard input, line 2, byte 4: invalid UTF-8 (e5), listed as U+FFFD\n"
           "status 1\n"_ba
        << nothing << 0 << socketInput;
    // 54 could be the start of 5448, so the cut line is refused rather than answered.
    script("when reading fails, reverse refuses a code cut short, which could be another code",
           u"$failreading $zc -r --line-buffered"_s, "5448\n54"_ba)
        << "中\n\n"
           "zonecode: cannot read standard input: Connection reset by peer\n"
           "zonecode: standard input, line 2: cut short by the failed read, not read as a code\n"
           "status 1\n"_ba
        << nothing << 0 << socketInput;
    // <$f and >>$f name the same file; zc refuses, and cat shows the file as it was.
    script("standard input that is the output file is refused, as cat does",
           u"f=$(mktemp); echo 中 >$f; zc <$f >>$f; echo \"status $?\"; cat $f; rm $f"_s)
        << "status 1\n中\n"_ba
        << "zonecode: standard input is the output file\n"_ba << 0 << none;
    // >$f empties the file before zc starts, so zc reads nothing: it writes nothing, exits with 0,
    // and the file stays empty.
    script("an output file emptied first is no harm",
           u"f=$(mktemp); echo 中 >$f; zc <$f >$f; echo \"status $?\"; cat $f; rm $f"_s)
        << "status 0\n"_ba << nothing << 0 << none;

    // Third round: a code point written whole, a closed output that a file
    // cannot stand in for, one input line one output line, --explain on
    // standard input with its refusals counted, four-digit codes.
    script("a code point of plane 16 is written whole in the table, the check and explain",
           inFolder
               + u"printf '\\360\\220\\200\\200\\363\\277\\277\\277\\364\\217\\277\\275\\n' >f; zc -t <f; "
                 "zc -c f 2>/dev/null; zc -c -t f 2>/dev/null; zc -e \"$(head -c 4 f)\" 2>&1; rm -r \"$PWD\""_s)
        << TableHeader
               + "\U00010000\tU+10000\t无\t\t\n\U000FFFFF\tU+FFFFF\t无\t\t\n\U0010FFFD\tU+10FFFD\t无\t\t\n"
                 "f:1:1: \U00010000 U+10000 is not in GB 2312 (not in GBK either)\n"
                 "f:1:2: \\U000FFFFF U+FFFFF is not in GB 2312 (not in GBK either)\n"
                 "f:1:3: \U0010FFFD U+10FFFD is not in GB 2312 (not in GBK either)\n"
                 "文件\t行\t列\t字符\t码位\tGBK\t说明\n"
                 "f\t1\t1\t\U00010000\tU+10000\t\tnot in GB 2312\n"
                 "f\t1\t2\t\U000FFFFF\tU+FFFFF\t\tnot in GB 2312\n"
                 "f\t1\t3\t\U0010FFFD\tU+10FFFD\t\tnot in GB 2312\n"
                 "zonecode: \U00010000: not in GB 2312, nor in GBK\n"_ba
        << nothing << 0 << none;
    // With standard output closed, a file opened next gets descriptor 1. The findings must not go
    // into names.txt; the write failure must be reported.
    script("a closed output is a failed write, not a file to check that took its place",
           inFolder + u"echo 镕 >names.txt; zc -c names.txt >&-; echo \"status $?\" >&2; rm -r \"$PWD\""_s)
        << nothing << "zonecode: cannot write the output: Bad file descriptor\nstatus 1\n"_ba << 0 << none;
    // VT, FF, FS, NEL, LS and PS are escaped, and CR LF stays a line end. A CR at the very end is
    // a character, written as \r, and the added LF follows it.
    call("every line end but LF and CR LF on standard input is listed escaped", {},
         "a\vb\fc\x1C\u0085\u2028\u2029\r\n中\r"_ba)
        << "a(无)\\x0b(无)b(无)\\x0c(无)c(无)\\x1c(无)\\u0085(无)\\u2028(无)\\u2029(无)\r\n中(5448)\\r(无)\n"_ba
        << nothing << 0 << none;
    // splitlines also breaks at CR and VT, among others. zc escapes them, so its listing of this
    // one line must come out as one line.
    script(
        "one line of input is one line of the listing for Python's splitlines",
        uR"sh(printf 'a\rb\013c\342\200\250d\n' | zc | python3 -c "import sys; print(len(sys.stdin.read().splitlines()))")sh"_s)
        << "1\n"_ba << nothing << 0 << none;
    // 70000 and 2147483648 get the same out-of-range message.
    call("explain answers any number out of range alike, whether or not it fits an integer",
         {u"-e"_s, u"70000"_s, u"2147483648"_s}, nothing)
        << nothing
        << "zonecode: 70000: out of the range of 区位码, 0101–9494\n"
           "zonecode: 2147483648: out of the range of 区位码, 0101–9494\n"_ba
        << 1 << none;
    // Each line is one query. 中 is read as a character and the empty line is refused. 0x5650 is
    // echoed with its spaces but read as the 国标码 5650H, which is 中.
    call("explain reads each line of standard input as one query", {u"-e"_s}, "中\r\n\n 0x5650 \n"_ba)
        << "中: character\n"
           + ExplainedZhong +
           "\n"
           " 0x5650 : 国标码\n"
           + ExplainedZhong
        << "zonecode: standard input, line 2: nothing to look up\n"_ba << 1 << none;
    // 54267 lines of Hello, world and a 3 MiB line of digits make 54268 refused queries: five
    // named, all counted. The 5448 at the end is still explained.
    call("explain names five refused queries of standard input and counts them all", {u"-e"_s},
         "Hello, world\n"_ba.repeated(54267) + QByteArray(3 << 20, '1') + "\n5448\n")
        << "5448: 区位码 (as a 国标码 write 5448H: 匀)\n" + ExplainedZhong
        << "zonecode: standard input, line 1: Hello, world: not a character, a code or a pinyin syllable\n"
           "zonecode: standard input, line 2: Hello, world: not a character, a code or a pinyin syllable\n"
           "zonecode: standard input, line 3: Hello, world: not a character, a code or a pinyin syllable\n"
           "zonecode: standard input, line 4: Hello, world: not a character, a code or a pinyin syllable\n"
           "zonecode: standard input, line 5: Hello, world: not a character, a code or a pinyin syllable\n"
           "zonecode: standard input: 54268 queries refused in all\n"_ba
        << 1 << none;
    // Six arguments are refused and five of them named; the total is given for the arguments
    // together.
    call("explain names five refused arguments and counts them all",
         {u"-e"_s, u"#1"_s, u"#2"_s, u"#3"_s, u"#4"_s, u"#5"_s, u"#6"_s}, nothing)
        << nothing
        << "zonecode: #1: not a character, a code or a pinyin syllable\n"
           "zonecode: #2: not a character, a code or a pinyin syllable\n"
           "zonecode: #3: not a character, a code or a pinyin syllable\n"
           "zonecode: #4: not a character, a code or a pinyin syllable\n"
           "zonecode: #5: not a character, a code or a pinyin syllable\n"
           "zonecode: arguments: 6 queries refused in all\n"_ba
        << 1 << none;
    // -4 writes 、 as 0102, and --none's 0000 takes the place of 无.
    call("-4 writes every code as four digits, for forms and scripts", {u"-4"_s, u"--none=0000"_s, u"、镕中"_s},
         nothing)
        << "、(0102)镕(0000)中(5448)\n"_ba << nothing << 0 << none;
    // Both forms of 0104 are written as 0104.
    call("--four-digits on standard input, both forms of 0104", {u"--four-digits"_s}, "・·\n啊\n"_ba)
        << "・(0104)·(0104)\n啊(1601)\n"_ba << nothing << 0 << none;
    // -4 with -r is refused.
    call("-4 goes with the listing only", {u"-4"_s, u"-r"_s, u"0102"_s}, nothing)
        << nothing << usageError("--four-digits goes with the listing and its table only") << 2 << none;
    // The output option lists only utf-8 and gbk, without auto.
    call("an unknown encoding names the option it was given to", {u"--output-encoding=big5"_s, u"中"_s}, nothing)
        << nothing << usageError("--output-encoding: unknown encoding 'big5' (utf-8 or gbk)") << 2 << none;
}

// Runs one row of convertsAsTheCallSays_data, in English.
void TestZoneCodeCli::convertsAsTheCallSays()
{
    checkCall();
}

// The rows here are run by speaksChineseWhereTheWordsMatter, which sets LANGUAGE=zh_CN for all of
// them. A script may still override it.
void TestZoneCodeCli::speaksChineseWhereTheWordsMatter_data()
{
    // The rows of convertsAsTheCallSays whose words are the point, in
    // Chinese (LANGUAGE=zh_CN): the messages, the prompt and the words of
    // --explain in the code table's words; what scripts read stays as it is.
    addCallColumns();
    const QString none;
    const QByteArray nothing;
    const QString pty = u"Wine on a pseudo-terminal is not Windows' console"_s;
    // The skip reason for rows that choose the language through the locale variables.
    const QString locale = u"Wine takes the arguments' code page from the locale's variables"_s;
    // The Chinese second line that follows every Chinese usage error below.
    const QByteArray usage = "zonecode: 请用 'zonecode --help' 查看帮助\n"_ba;
    // The rows for en first, for zh_TW, for the C locale and for a copy without its catalogue
    // expect these English lines, although LANGUAGE=zh_CN is set.
    const QByteArray english = "zonecode: invalid option '--bogus'\nzonecode: try 'zonecode --help'\n"_ba;
    const QByteArray chinese = "zonecode: 无效的选项 '--bogus'\n"_ba + usage;

    // The unknown option is named in Chinese, followed by the Chinese usage hint.
    call("a usage error, and where the help is", {u"--bogus"_s}, nothing) << nothing << chinese << 2 << none;
    call("options that do not go together", {u"-e"_s, u"-t"_s, u"5448"_s}, nothing)
        << nothing << "zonecode: --table 不能与 --explain 一起使用\n"_ba + usage << 2 << none;
    // In Chinese the heading calls 中 a 字符, and the other reading is given with full-width
    // parentheses and a full-width colon.
    call("explain names what it read in the code table's words, the other reading as the window says it",
         {u"-e"_s, u"中"_s, u"5650"_s}, nothing)
        << "中: 字符\n"
           + ExplainedZhong +
           "\n"
           "5650: 区位码（若是国标码请写 5650H：中）\n"
           + ExplainedBian
        << nothing << 0 << none;
    call("explain counts the hanzi of a syllable", {u"-e"_s, u"nve"_s}, nothing)
        << "nve: 拼音，共 2 个汉字\n" + ExplainedNve << nothing << 0 << none;
    // Each reason for a refused query has its Chinese wording.
    call("explain refuses in the code table's words", {u"-e"_s, u"0201"_s, u"9596"_s, u"镕"_s, u"5590"_s, u"xx"_s},
         nothing)
        << nothing
        << "zonecode: 0201: 是 GBK 字符，不属于 GB 2312\n"
           "zonecode: 9596: 区号 95 与位号 96 都超出 1–94\n"
           "zonecode: 镕: 不在 GB 2312 中（GBK E946）\n"
           "zonecode: 5590: 是空位，GB 2312 没有这个字符\n"
           "zonecode: xx: 不是拼音音节\n"_ba
        << 1 << none;
    // 参数 numbers the arguments as argument does in English.
    call("reverse names the refused codes and where they stand", {u"-r"_s, u"9999"_s, u"abc"_s, u""_s, u"5448"_s},
         nothing)
        << "\n\n\n中\n"_ba
        << "zonecode: 参数 1: 9999 不是 GB 2312 的区位码\n"
           "zonecode: 参数 2: 'abc' 不是数字\n"
           "zonecode: 参数 3: 空的，不是代码\n"_ba
        << 1 << none;
    call("reverse counts what it does not name", {u"-r"_s, u"#1"_s, u"#2"_s, u"#3"_s, u"#4"_s, u"#5"_s, u"#6"_s},
         nothing)
        << "\n\n\n\n\n\n"_ba
        << "zonecode: 参数 1: '#1' 不是数字\n"
           "zonecode: 参数 2: '#2' 不是数字\n"
           "zonecode: 参数 3: '#3' 不是数字\n"
           "zonecode: 参数 4: '#4' 不是数字\n"
           "zonecode: 参数 5: '#5' 不是数字\n"
           "zonecode: 参数: 共有 6 个代码被拒绝\n"_ba
        << 1 << none;
    // The listing's 无 and codes stay as they are; only the message is Chinese.
    call("the listing stays as scripts read it, an invalid sequence is named", {}, "a\xFF中\n"_ba)
        << "a(无)\uFFFD(无)中(5448)\n"_ba
        << "zonecode: 标准输入，第 1 行，第 2 字节: 无效的 UTF-8（ff），列为 U+FFFD\n"_ba << 1 << none;
    call("GBK input is said once", {}, "\xD6\xD0\xB9\xFA\n"_ba)
        << "中(5448)国(2590)\n"_ba
        << "zonecode: 标准输入: 不是 UTF-8：按 GBK（代码页 936）读取\n"_ba << 0 << none;
    // Both the plain findings and their table stay as they are in English. The two calls each
    // write the Chinese summary, so it is expected twice.
    script("check's findings and table stay as scripts read them, its summary is Chinese",
           u"cd \"$(mktemp -d)\" || exit; printf '王镕\\n' >f && zc -c f; zc -c -t f; rm -r \"$PWD\""_s)
        << "f:1:2: 镕 U+9555 is not in GB 2312 (GBK E946)\n"
           "文件\t行\t列\t字符\t码位\tGBK\t说明\n"
           "f\t1\t2\t镕\tU+9555\tE946\tnot in GB 2312\n"_ba
        << "zonecode: 1 处发现，1 个不同的字符，在 1 行中\n"_ba.repeated(2) << 0 << none;
    call("check of text that fits", {u"-c"_s}, "中国\n"_ba)
        << nothing << "zonecode: 没有发现：每个字符都在 GB 2312 中\n"_ba << 0 << none;
    // With GBK output the messages are written in GBK as well.
    call("messages in GBK when the output is", {u"--output-encoding=gbk"_s, u"-e"_s, u"zz"_s}, nothing)
        << nothing << "zonecode: zz: \xB2\xBB\xCA\xC7\xC6\xB4\xD2\xF4\xD2\xF4\xBD\xDA\n"_ba << 1 << none;
    script("on a terminal the prompt says how to end the input", u"$talk terminal $zc"_s, "中国\n"_ba)
        << "answer: 中(5448)国(2590)\nstderr: zonecode: 逐行读取标准输入；按 Ctrl+D 结束\nstatus 0\n"_ba << nothing << 0
        << pty;
    // How the language is chosen, as gettext chooses it.
    script("LANG=zh_CN.UTF-8 alone, whether the system has the locale or not",
           u"LC_ALL= LANGUAGE= LANG=zh_CN.UTF-8 zc --bogus"_s)
        << nothing << chinese << 2 << locale;
    // LC_ALL= and LANG=zh_SG.UTF-8 leave the choice to LANGUAGE=zh, which gives Simplified
    // Chinese.
    script("zh_SG and a bare zh are Chinese in Simplified characters",
           u"LC_ALL= LANGUAGE=zh LANG=zh_SG.UTF-8 zc --bogus"_s)
        << nothing << chinese << 2 << locale;
    // LANGUAGE= empties the test's zh_CN, and LC_MESSAGES outranks LANG=en_US.UTF-8.
    script("LC_MESSAGES before LANG", u"LC_ALL= LANGUAGE= LC_MESSAGES=zh_CN.UTF-8 LANG=en_US.UTF-8 zc --bogus"_s)
        << nothing << chinese << 2 << locale;
    // zh_TW has no catalogue, so the messages fall back to English.
    script("Chinese in Traditional characters gets English", u"LC_ALL= LANGUAGE= LANG=zh_TW.UTF-8 zc --bogus"_s)
        << nothing << english << 2 << locale;
    // zh_HK is skipped in the list, and zh_CN, which comes next, is used.
    script("LANGUAGE: the first language with a catalogue", u"LANGUAGE=zh_HK:zh_CN:en zc --bogus"_s)
        << nothing << chinese << 2 << none;
    // en comes first in the list, so the messages are English.
    script("LANGUAGE: English before Chinese", u"LANGUAGE=en:zh_CN zc --bogus"_s) << nothing << english << 2 << none;
    // LC_ALL=C replaces runWith's C.UTF-8; the test's LANGUAGE=zh_CN is still set, yet the
    // messages are English.
    script("the C locale is English whatever LANGUAGE says", u"LC_ALL=C zc --bogus"_s)
        << nothing << english << 2 << locale;
    // The catalogue is found from the program's own place, nowhere else.
    script("a copy without its catalogue beside it speaks English",
           u"cd \"$(mktemp -d)\" || exit; cp \"$zc\" zonecode; ./zonecode --bogus; s=$?; rm -r \"$PWD\"; exit $s"_s)
        << nothing << english << 2 << u"a copy of the command, which may be more than a program"_s;
}

void TestZoneCodeCli::speaksChineseWhereTheWordsMatter()
{
    // For the length of this function every call runs with LANGUAGE=zh_CN.
    const SpeakingIn chinese(u"zh_CN"_s);
    checkCall();
}

void TestZoneCodeCli::helpUsageAndPromptFitEightyColumns_data()
{
    // What the program writes of its own: the help, a usage error, the
    // prompt on a terminal (after talk's "stderr: "), in each language;
    // start: how the text begins in that language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("start");

    // Two tuples give the same three rows in English (empty language) and in Chinese; each byte
    // string is the text that the help, the usage error or the prompt begins with.
    for (const auto &[language, help, usage, prompt] :
         {std::tuple{u""_s, "Usage: zonecode "_ba, "zonecode: invalid option"_ba, "stderr: zonecode: reading"_ba},
          std::tuple{u"zh_CN"_s, "用法：zonecode "_ba, "zonecode: 无效的选项"_ba, "stderr: zonecode: 逐行读取"_ba}}) {
        const char *name = language.isEmpty() ? "English" : "Chinese";
        QTest::addRow("%s: the help", name) << language << u"zc --help"_s << help;
        // 2>&1 moves the usage error to standard output, where the lines are checked.
        QTest::addRow("%s: a usage error", name) << language << u"zc --bogus 2>&1"_s << usage;
        // The prompt needs talk's pseudo-terminal, so its row exists only for the built program.
        if (!isOtherCommand())
            QTest::addRow("%s: the prompt", name)
                << language << u"$talk terminal $zc </dev/null | grep stderr"_s << prompt;
    }
}

void TestZoneCodeCli::helpUsageAndPromptFitEightyColumns()
{
    QFETCH(QString, language);
    QFETCH(QString, script);
    QFETCH(QByteArray, start);

    // The language holds for this one run only.
    const SpeakingIn speaking(language);
    const Run run = shell(script);
    // The expected start shows that the text, in the expected language, was written at all before
    // any width is checked.
    QVERIFY2(run.out.startsWith(start), run.out.left(200).constData());
    // Every line is checked, including the empty piece after the final LF. talk's eight-character
    // prefix "stderr: " is removed first, so only zc's own text is measured.
    for (const QByteArray &line : run.out.split('\n')) {
        // talk's own words aside.
        const QByteArray text = line.startsWith("stderr: ") ? line.mid(8) : line;
        // The line's UTF-8 bytes go to DisplayWidth, which must give fewer than 80 columns.
        QVERIFY2(DisplayWidth(std::string_view(text.constData(), std::size_t(text.size()))) < 80, text.constData());
    }
}

void TestZoneCodeCli::agreesWithTheWindowsListing()
{
    // Every BMP character that UTF-8 can carry, LF and CR aside: all of GB 2312 in
    // both forms, GBK, the Private Use Area, everything else. Per code point
    // and per code unit are the same thing here.
    QString text;
    // U+0001 to U+FFFF; NUL is not included, since c starts at 1.
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        // LF and CR would split the text into several lines, and the surrogate range holds no
        // characters; U+FEFF is left out as well.
        if (c == u'\n' || c == u'\r' || c == 0xFEFF || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        // Every value left is one UTF-16 unit, so a QChar holds it whole.
        text += QChar(static_cast<char16_t>(c));
    }
    // All of it goes to standard input as one UTF-8 line with no line end.
    const Run run = zonecode({}, text.toUtf8());
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    // What other readers take for a line end is written escaped, so that
    // the line stays one.
    QString listing = ZoneCodeListing(text);
    // The eight characters that zonecode escapes: VT, FF, FS, GS, RS, NEL, LS and PS. No escape
    // contains any of these characters, so the order of the replacements does not matter.
    for (const auto &[character, escape] :
         {std::pair(u'\v', u"\\x0b"), std::pair(u'\f', u"\\x0c"), std::pair(u'\x1C', u"\\x1c"),
          std::pair(u'\x1D', u"\\x1d"), std::pair(u'\x1E', u"\\x1e"), std::pair(u'\u0085', u"\\u0085"),
          std::pair(u'\u2028', u"\\u2028"), std::pair(u'\u2029', u"\\u2029")})
        listing.replace(QChar(character), QString::fromUtf16(escape));
    // zonecode ends the single line with an LF although the input had none.
    const QByteArray window = listing.toUtf8() + '\n';
    // The sizes are compared first, so a mismatch reports two numbers instead of two very long
    // texts.
    QCOMPARE(run.out.size(), window.size());
    // 7,443 single-form cells plus 2 cells with two forms each give 7,443 + 4 = 7,447 numbers in
    // parentheses.
    QVERIFY(run.out == window);
    // Numbers for 7,445 characters, two of them in two forms.
    QCOMPARE(QString::fromUtf8(run.out).count(QRegularExpression(u"\\(\\d+\\)"_s)), 7447);
}

void TestZoneCodeCli::writesATableThatCsvReadsBackRowForRow()
{
    // The whole BMP on standard input (line ends aside), its table read by
    // Python's csv module as a spreadsheet's tab-separated file and cut into
    // lines as str.splitlines() does: one row per character, in order, with
    // the character itself or, where the rule says, nothing.
    QByteArray input;
    // This time NUL is included; like every control character, it gives a row with an empty 字符
    // column.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // Only LF is left out, as it would end a line; a CR stays.
        if (c == u'\n' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        input += QString(QChar(static_cast<char16_t>(c))).toUtf8();
        // The Python check inserts the same x after 0x0D in its expected list, so the row count
        // includes it.
        if (c == u'\r') // not a CR LF
            input += 'x';
    }
    // newline='' keeps a CR inside the data from being turned into a line end. The script checks
    // that the csv rows and the splitlines lines agree in number, that each row has five fields,
    // that 码位 matches, that 字符 follows the breaking rule, and that 无 comes with empty code columns
    // and only with them.
    const char *check = R"(
import csv, io, sys
data = sys.stdin.buffer.read().decode('utf-8')
rows = list(csv.reader(io.StringIO(data, newline=''), dialect='excel-tab'))
lines = data.splitlines()
assert len(lines) == len(rows), ('lines', len(lines), len(rows))
header, rows = rows[0], rows[1:]
assert header == ['字符', '码位', '区位码', '国标码', '机内码'], header
expected = [c for c in range(0x10000) if c != 0x0A and not 0xD800 <= c <= 0xDFFF]
expected.insert(expected.index(0x0D) + 1, ord('x'))
assert len(rows) == len(expected), ('rows', len(rows), len(expected))
breaking = lambda c: c < 0x20 or 0x7F <= c < 0xA0 or c in (0x22, 0x2028, 0x2029)
for row, c in zip(rows, expected):
    assert len(row) == 5, row
    assert row[1] == 'U+%04X' % c, (row, c)
    assert row[0] == ('' if breaking(c) else chr(c)), (row, c)
    assert (row[2] == '无') == (row[3] == '' and row[4] == ''), row
print(len(rows), 'rows')
)";
    // The script goes into a temporary file so that python3 can read the table on its standard
    // input; the file is removed when checkFile goes out of scope.
    QTemporaryFile checkFile;
    QVERIFY(checkFile.open());
    checkFile.write(check);
    checkFile.close();
    // The input is fed to the shell, and zc, the first command of the pipeline, reads all of it.
    const Run run = shell(u"zc --table | python3 "_s + checkFile.fileName(), input);
    QCOMPARE(run.err, QByteArray());
    // The BMP less 2,048 surrogates and the newline, plus the x after CR.
    QCOMPARE(run.out, "63488 rows\n"_ba);
    QCOMPARE(run.status, 0);
}

void TestZoneCodeCli::helpAndManualNameTheSameOptions()
{
    // The English help, read whole.
    const Run run = zonecode({u"--help"_s});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QString help = QString::fromUtf8(run.out);
    // ZONECODE_MANUAL is the path of the manual page, given as a macro.
    QFile manualFile(QStringLiteral(ZONECODE_MANUAL));
    QVERIFY(manualFile.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(manualFile.readAll());

    // Every option, with its short form where it has one, in both, and no
    // other: "  -t, --table" or "      --font=FILE" in the help's list,
    // ".BR \\-t ", " \\-\\-table" or ".BI \\-\\-font= FILE" after a .TP in the
    // manual.
    const QRegularExpression helpOption(u"^  (?:-(\\w), |    )--([a-z-]+)"_s, QRegularExpression::MultilineOption);
    // An entry is a .TP line followed by .B, .BI or .BR and the escaped option. For .BR \-t ", "
    // \-\-table, capture 1 is t and capture 2 is table. An option with no short form leaves
    // capture 1 empty.
    const QRegularExpression manualOption(u"^\\.TP\\n\\.B[IR]? (?:\\\\-(\\w) \", \" )?\\\\-\\\\-([a-z\\\\-]+)"_s,
                                          QRegularExpression::MultilineOption);
    QStringList inHelp;
    // The search starts at the Options heading, where the help's option list begins.
    for (const QRegularExpressionMatch &match : helpOption.globalMatch(help.mid(help.indexOf(u"\nOptions:\n"_s))))
        inHelp << match.captured(1) + u' ' + match.captured(2);
    QStringList inManual;
    // Backslashes are removed from the long name, so four\-digits compares as four-digits.
    for (const QRegularExpressionMatch &match : manualOption.globalMatch(manual))
        inManual << match.captured(1) + u' ' + match.captured(2).remove(u'\\');
    // Each entry is the short letter, a space and the long name, with the space first where there
    // is no letter. They are listed in the help's order.
    const QStringList options = {u"t table"_s,       u"r reverse"_s,      u"g grid"_s,          u"e explain"_s,
                                 u"c check"_s,       u" font"_s,          u" glyph-size"_s,     u" first-zone"_s,
                                 u" c-array"_s,      u" make-font"_s,     u"o output"_s,        u" face"_s,
                                 u" ascii"_s,        u" scan"_s,          u" bit-order"_s,      u" invert"_s,
                                 u"4 four-digits"_s, u" none"_s,          u" input-encoding"_s, u" output-encoding"_s,
                                 u" encoding"_s,     u" line-buffered"_s, u"h help"_s,          u"V version"_s};
    // The English help must list exactly these options, in this order.
    QCOMPARE(inHelp, options);
    // The Chinese help lists the same options, as they are typed.
    {
        const SpeakingIn chinese(u"zh_CN"_s);
        const QString chineseHelp = QString::fromUtf8(zonecode({u"--help"_s}).out);
        QStringList inChineseHelp;
        // The Chinese list starts at the heading 选项：, which ends in a full-width colon.
        for (const QRegularExpressionMatch &match :
             helpOption.globalMatch(chineseHelp.mid(chineseHelp.indexOf(u"\n选项：\n"_s))))
            inChineseHelp << match.captured(1) + u' ' + match.captured(2);
        QCOMPARE(inChineseHelp, options);
    }
    // The manual's order is free, so both lists are sorted before they are compared.
    inManual.sort();
    QStringList sorted = options;
    sorted.sort();
    QCOMPARE(inManual, sorted);

    // What the program does that a script relies on, said in both.
    for (const QString &column : {u"字符"_s, u"码位"_s, u"区位码"_s, u"国标码"_s, u"机内码"_s, u"Exit status"_s})
        QVERIFY2(help.contains(column), qPrintable(column));
    // First the five column names and the exit status section must appear in the help. Then come
    // phrases about behaviour that scripts rely on, each checked on its own so that a failure
    // names the missing phrase.
    for (const QString &said : {u"byte-order mark"_s,
                                u"U+2028"_s,
                                u"empty"_s,
                                u"in all"_s,
                                u"UTF-16"_s,
                                u"gbk"_s,
                                u"/?"_s,
                                u"0000"_s,
                                u"16-55"_s,
                                u"5650H"_s,
                                u"B3A3"_s,
                                u"GBK only"_s,
                                u"user-defined"_s,
                                u"two forms"_s,
                                u"40 characters"_s,
                                u"--line-buffered"_s,
                                u"Ctrl+Z then Enter"_s,
                                u"written as ?"_s,
                                u"UTF-8 whatever the locale"_s,
                                u"U+F8F5"_s,
                                u"one line in is always one line out"_s,
                                u"-4 --none=0000"_s}) {
        QVERIFY2(help.contains(said), qPrintable(u"--help: "_s + said));
    }
    // The same phrases in the manual, in roff's spelling with hyphens escaped as \-, and with some
    // phrases worded for the manual.
    for (const QString &said : {u"byte-order mark"_s,
                                u"U+2028"_s,
                                u"empty"_s,
                                u"in all"_s,
                                u"UTF-16"_s,
                                u"gbk"_s,
                                u"/?"_s,
                                u"0000"_s,
                                u"16\\-55"_s,
                                u"5650H"_s,
                                u"B3A3"_s,
                                u"GBK only"_s,
                                u"user-defined"_s,
                                u"two forms"_s,
                                u"40 characters"_s,
                                u"line\\-buffered"_s,
                                u"Ctrl+Z then Enter"_s,
                                u"written as ?"_s,
                                u"read as UTF-8, whatever the"_s,
                                u"POSIXLY_CORRECT"_s,
                                u"When reading fails"_s,
                                u"U+F8F5"_s,
                                u"one line in is always one line out"_s,
                                u"\\-4"_s}) {
        QVERIFY2(manual.contains(said), qPrintable(u"manual: "_s + said));
    }
}

void TestZoneCodeCli::showsTheGridAsCoreAndPythonsCodecsHaveIt()
{
    // The whole grid as a table, cell for cell against core/'s table.
    const Run table = zonecode({u"--grid"_s, u"--table"_s});
    // The whole grid must be written without any message.
    QCOMPARE(table.err, QByteArray());
    QCOMPARE(table.status, 0);
    // In CR LF mode zonecode() has already brought the lines to LF.
    QStringList rows = QString::fromUtf8(table.out).split(u'\n');
    QCOMPARE(rows.takeFirst(), u"区位码\t区\t位\t字符\t码位\t国标码\t机内码\t状态\t另一形式"_s);
    // The final LF leaves an empty last piece.
    QCOMPARE(rows.takeLast(), QString());
    // One row for each cell: ZoneCount × PositionCount.
    QCOMPARE(rows.size(), ZoneCount * PositionCount);
    // 0 means an empty column; any other value is turned into text from UTF-32, so a character
    // outside the BMP would come out whole.
    const auto text = [](char32_t c) { return c == 0 ? QString() : QString::fromUcs4(&c, 1); };
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            const Cell cell = CodeTableCell(zone, position);
            // Rows run by zone, then by position: 0104 is index 3, 0201 is index 94.
            const QStringList columns = rows[(zone - 1) * PositionCount + position - 1].split(u'\t');
            // A GB 2312 cell shows its code page form, a GBK-only cell its one character, and
            // user-defined and empty cells show nothing.
            const char32_t shown = cell.state == CellState::Gb2312    ? cell.codePageCharacter
                                   : cell.state == CellState::GbkOnly ? cell.character
                                                                      : 0;
            // Two forms is tested before GB 2312.
            const QString state = cell.hasTwoForms()                     ? u"two forms"_s
                                  : cell.state == CellState::Gb2312      ? u"GB 2312"_s
                                  : cell.state == CellState::GbkOnly     ? u"GBK only"_s
                                  : cell.state == CellState::UserDefined ? u"user-defined"_s
                                                                         : u"empty"_s;
            // The nine columns as zonecode must write them: 区位码 padded to four digits, zone and
            // position without padding, then 码位, 国标码 and 机内码 in upper-case hexadecimal, the state,
            // and the cell's other form.
            const QStringList expected = {
                u"%1%2"_s.arg(zone, 2, 10, QChar(u'0')).arg(position, 2, 10, QChar(u'0')),
                QString::number(zone),
                QString::number(position),
                text(shown),
                shown == 0 ? QString() : u"U+"_s + u"%1"_s.arg(uint(shown), 4, 16, QChar(u'0')).toUpper(),
                u"%1"_s.arg(NationalCode(zone, position), 4, 16).toUpper(),
                u"%1"_s.arg(InternalCode(zone, position), 4, 16).toUpper(),
                state,
                cell.hasTwoForms() ? text(cell.character) : QString(),
            };
            // The first differing cell fails the test, showing both rows joined with |.
            if (columns != expected)
                QFAIL(qPrintable(u"%1 differs from core/: %2"_s.arg(columns.join(u'|'), expected.join(u'|'))));
        }
    }

    // And against Python's codecs, which know nothing of core/: gb2312 is GB
    // 2312 in the standard's forms, gbk the code page's.
    const char *check = R"(
import sys
rows = sys.stdin.read().replace('\r\n', '\n').split('\n')[1:-1]
assert len(rows) == 8836, len(rows)
counts = {}
for row in rows:
    code, zone, position, char, point, national, internal, state, other = row.split('\t')
    z, p = int(zone), int(position)
    assert code == '%02d%02d' % (z, p), row
    assert national == '%02X%02X' % (z + 0x20, p + 0x20) and internal == '%02X%02X' % (z + 0xA0, p + 0xA0), row
    raw = bytes([z + 0xA0, p + 0xA0])
    try:
        standard = raw.decode('gb2312')
    except UnicodeDecodeError:
        standard = None
    try:
        page = raw.decode('gbk')
    except UnicodeDecodeError:
        page = None
    if standard is not None:
        expected = ('GB 2312' if standard == page else 'two forms', page, standard if standard != page else '')
    elif page is not None and not 0xE000 <= ord(page) <= 0xF8FF:
        expected = ('GBK only', page, '')
    else:
        expected = ('user-defined' if 10 <= z <= 15 or 88 <= z <= 94 else 'empty', '', '')
    assert (state, char, other) == expected, (row, expected)
    assert point == ('U+%04X' % ord(char) if char else ''), row
    counts[state] = counts.get(state, 0) + 1
print(' '.join('%s: %d' % item for item in sorted(counts.items())))
)";
    // The script above decodes each cell's two 机内码 bytes with Python's gb2312 and gbk codecs. If
    // both agree the cell is GB 2312, and if they differ it has two forms. gbk alone, outside the
    // Private Use Area, is GBK only. Anything else is user-defined in zones 10 to 15 and 88 to 94,
    // or empty.
    QTemporaryFile checkFile;
    QVERIFY(checkFile.open());
    checkFile.write(check);
    checkFile.close();
    // The grid's table goes through a pipe to the script, and the counts it prints must match
    // exactly.
    const Run oracle = shell(u"zc --grid --table | python3 "_s + checkFile.fileName());
    QCOMPARE(oracle.err, QByteArray());
    // 7443 + 33 + 136 + 2 + 1222 = 8836 cells. 1222 is 13 user-defined zones of 94 cells, and 7443
    // + 2 are the 7,445 GB 2312 cells counted in the listing test.
    QCOMPARE(oracle.out, "GB 2312: 7443 GBK only: 33 empty: 136 two forms: 2 user-defined: 1222\n"_ba);

    // The printed grid shows the same characters, ten to a row.
    const Run printed = zonecode({u"--grid"_s});
    QCOMPARE(printed.status, 0);
    const QStringList lines = QString::fromUtf8(printed.out).split(u'\n');
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        const int first = (zone - 1) * 13; // title, digits, ten rows, a blank line
        // ZoneTitle gives a std::string: the title line as --grid writes it.
        QCOMPARE(lines[first], QString::fromStdString(ZoneTitle(zone)));
        for (int tens = 0; tens < 10; ++tens) {
            // The ten rows follow the title line and the line of digits.
            const QString row = lines[first + 2 + tens];
            QVERIFY(row.startsWith(QString::number(tens) + u' '));
            for (int units = 0; units < 10; ++units) {
                // tens × 10 + units also gives positions 0 and 95 to 99, which are no cells. The
                // row must show U+3000 there unless CodeTableCell reports GB 2312.
                const Cell cell = CodeTableCell(zone, tens * 10 + units);
                const QString shown = cell.state == CellState::Gb2312 ? text(cell.codePageCharacter) : u"\u3000"_s;
                // A row starts with its digit and a space, and every GB 2312 character is one
                // UTF-16 unit, so the cell for units sits at index 2 + units.
                QCOMPARE(row.mid(2 + units, 1), shown);
            }
        }
    }
}

void TestZoneCodeCli::answersSlashQuestionMarkAsWindowsProgramsDo()
{
    // The help, for comparing with what /? gives.
    const Run help = zonecode({u"--help"_s});
    const Run asked = zonecode({u"/?"_s});
    // /? must succeed quietly everywhere; what it prints depends on the platform.
    QCOMPARE(asked.err, QByteArray());
    QCOMPARE(asked.status, 0);
    // On Windows the help; elsewhere a text like any other.
    if (isOtherCommand())
        QVERIFY(asked.out == help.out);
    else
        QCOMPARE(asked.out, "/(无)?(无)\n"_ba);
}

void TestZoneCodeCli::namesALoneSurrogateOfAWindowsArgument()
{
    // ZONECODE_UTF16_COMMAND: a command that takes zonecode's arguments with
    // \uXXXX for a UTF-16 unit and passes them on raw (scripts/test-windows
    // sets it to tests/windows/runutf16 and zonecode.exe under Wine).
    const QString command = qEnvironmentVariable("ZONECODE_UTF16_COMMAND");
    // Without the variable the test is skipped.
    if (command.isEmpty())
        QSKIP("only a Windows command line holds a lone surrogate (set ZONECODE_UTF16_COMMAND)");
    const QStringList program = command.split(u' ', Qt::SkipEmptyParts);
    // The Windows program's CR LF is brought to LF without the bare-LF check that zonecode()
    // makes; runWith's environment applies as for any call.
    const auto run = [&](const QStringList &arguments) {
        Run run = runWith(program.first(), program.mid(1) + arguments, {});
        run.out = withLf(run.out);
        run.err = withLf(run.err);
        return run;
    };
    // The C++ text holds a backslash, u and four hex digits, which the command turns into one
    // UTF-16 unit. a is byte 1, so the surrogate is byte 2.
    const Run listing = run({u"a\\uD800b"_s});
    QCOMPARE(listing.err, "zonecode: argument 1, byte 2: lone surrogate U+D800, listed as U+FFFD\n"_ba);
    QCOMPARE(listing.out, "a(无)\xEF\xBF\xBD(无)b(无)\n"_ba);
    QCOMPARE(listing.status, 1);
    // --explain echoes it as --reverse does.
    const Run explain = run({u"-e"_s, u"\\uD800"_s});
    QVERIFY2(explain.err.startsWith("zonecode: \\uD800: "_ba), explain.err.constData());
    // As a table, the refused text fills the 区位码 column in its escaped form.
    const Run reverse = run({u"-r"_s, u"-t"_s, u"\\uDC00"_s});
    QCOMPARE(reverse.err, "zonecode: argument 1: '\\uDC00' is not a number\n"_ba);
    QCOMPARE(reverse.out, TableHeader + "\t\t\\uDC00\t\t\n"_ba);
    QCOMPARE(reverse.status, 1);
}

// QTEST_GUILESS_MAIN provides a main with a QCoreApplication, which is enough for QProcess, and
// runs every test of the class.
QTEST_GUILESS_MAIN(TestZoneCodeCli)
#include "tst_zonecode_cli.moc"
