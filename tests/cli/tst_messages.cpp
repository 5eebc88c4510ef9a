// zonecode's words in other languages, below the program: the reader of
// compiled catalogues that Windows uses, against what gettext's msgfmt
// writes and what glibc's gettext answers from the same file; the choice of
// the language from the environment; the filling of a message's %s; and the
// columns a line of text takes in a terminal.

#include "DisplayWidth.h"
#include "MessageCatalogue.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#endif

#include <string>

using namespace Qt::StringLiterals;

namespace {

// Reads a resource whole into the std::string that MessageCatalogue::load takes; a resource that
// will not open ends the entire run with qFatal, not just the current row.
std::string bytesOf(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s is not among the test's resources", qPrintable(resource));
    // Building the string from a pointer and a length keeps the NUL bytes a catalogue holds
    // between its strings, where a constructor taking a C string would stop at the first; the cast
    // is exact because a QByteArray's size is never negative.
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Turns a reader's answer into text QCOMPARE can print: a null pointer, meaning no translation,
// becomes "(none)", so a missing translation and a found one compare as different strings.
QString textOf(const char *translation)
{
    return translation ? QString::fromUtf8(translation) : u"(none)"_s;
}

// A message of a .po file: its msgid and, for a message with a plural, its
// msgid_plural.
struct PoMessage
{
    // Empty for the header's msgid "", which is why poMessages drops messages whose singular is
    // empty.
    QByteArray singular;
    // Empty for a message with no plural; the comparison with glibc skips its plural checks then.
    QByteArray plural;
};

// The messages of a .po file (the header and obsolete messages left out),
// read as msgfmt reads them: each string the joined quoted pieces of its
// lines, with C's escapes.
QList<PoMessage> poMessages(const QString &path)
{
    // Text mode turns \r\n into \n, so a .po file with Windows line ends parses the same.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    const auto unquoted = [](QByteArray piece) {
        piece = piece.trimmed();
        piece = piece.mid(1, piece.size() - 2);
        QByteArray text;
        for (qsizetype at = 0; at < piece.size(); ++at) {
            if (piece[at] != '\\' || at + 1 == piece.size()) {
                text += piece[at];
                continue;
            }
            const char escaped = piece[++at];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        return text;
    };
    QList<PoMessage> messages;
    // Where continuation lines go: the msgid or msgid_plural read last. Any other line, msgstr
    // included, sets it to null, so the quoted lines under a translation are never appended to the
    // English.
    QByteArray *string = nullptr;
    PoMessage message;
    // Appends the message gathered so far unless its msgid is empty, which drops both the header
    // and the empty message before the first msgid, then clears it for the next one.
    const auto keep = [&] {
        if (!message.singular.isEmpty())
            messages.append(message);
        message = {};
    };
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // The space after msgid keeps msgid_plural lines out of this branch; inside the loop a new
        // msgid is the only thing that closes the previous message.
        if (line.startsWith("msgid ")) {
            keep();
            // 6 is the length of "msgid " and 13 below that of "msgid_plural "; what follows is
            // the first quoted piece.
            string = &message.singular;
            *string = unquoted(line.mid(6));
        } else if (line.startsWith("msgid_plural ")) {
            string = &message.plural;
            *string = unquoted(line.mid(13));
        } else if (line.startsWith('"') && string) {
            *string += unquoted(line);
        } else {
            // Obsolete messages begin with #~, so their msgid lines land here and are neither read
            // nor kept, and no line after them is appended to anything.
            string = nullptr;
        }
    }
    // The last message has no msgid after it to close it, so it is kept here.
    keep();
    return messages;
}

} // namespace

// Each private slot is one test; QTest first runs the slot named with _data to fill the rows, then
// runs the test once per row, which reads them with QFETCH.
class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsWhatMsgfmtWrote_data();
    void findsWhatMsgfmtWrote();
    void refusesACatalogueItCannotUseWhole_data();
    void refusesACatalogueItCannotUseWhole();
    void aCutCatalogueIsRefusedOrAnswersAsTheWholeOne();
    void aDamagedCatalogueNeverTakesItsReaderOutsideTheFile();
    void answersAsGlibcsGettextDoesFromTheSameFile_data();
    void answersAsGlibcsGettextDoesFromTheSameFile();
    void choosesTheLanguageAsGettextDoes_data();
    void choosesTheLanguageAsGettextDoes();
    void namesWindowsInterfaceLanguages_data();
    void namesWindowsInterfaceLanguages();
    void fillsAMessagesPlaces_data();
    void fillsAMessagesPlaces();
    void countsTheColumnsATerminalGivesALine_data();
    void countsTheColumnsATerminalGivesALine();
    void wideCharactersAreWhatTheGeneratorWrites();
};

void TestMessages::findsWhatMsgfmtWrote_data()
{
    // n < 0: looked up as a message without a plural.
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("translation");

    // Every row is added twice, once for each byte order of the same catalogue, since a .mo file
    // may be written in either; the order is part of the row name, which keeps the 17 rows of each
    // order apart.
    for (const QString &order : {u"little"_s, u"big"_s}) {
        const QString file = u":/two-forms-"_s + order + u".mo"_s;
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s endian: %s", qPrintable(order), name) << file;
        };
        row("a message") << u"zone"_s << -1 << u"Zone"_s;
        row("a message past ASCII") << u"区位码 of %s"_s << -1 << u"Zonencode von %s"_s;
        row("the last message of the table") << u"~"_s << -1 << u"Tilde"_s;
        // Lookups match the whole English text byte for byte: another case, a prefix or a longer
        // text finds nothing.
        row("a message that is not there") << u"Zone"_s << -1 << u"(none)"_s;
        row("a message's beginning is no message") << u"zon"_s << -1 << u"(none)"_s;
        row("a message with more after it is no message") << u"zones"_s << -1 << u"(none)"_s;
        row("an untranslated message") << u"untranslated"_s << -1 << u"(none)"_s;
        // msgfmt leaves fuzzy translations out of the catalogue it compiles, so the reader has
        // none to find.
        row("a fuzzy translation is left out") << u"zonecode: done"_s << -1 << u"(none)"_s;
        // A null QString gives the empty key, the header's msgid; the header is not answered as a
        // message.
        row("the header is no message") << QString() << -1 << u"(none)"_s;
        // The catalogue's rule is plural=(n != 1): only n = 1 takes form 0, the singular, while 0,
        // 2 and 11 take form 1.
        row("one") << u"%s finding"_s << 1 << u"%s Fund"_s;
        row("none") << u"%s finding"_s << 0 << u"%s Funde"_s;
        row("two") << u"%s finding"_s << 2 << u"%s Funde"_s;
        row("eleven") << u"%s finding"_s << 11 << u"%s Funde"_s;
        // find on a message that has a plural answers its first form.
        row("the singular of a message with a plural") << u"%s finding"_s << -1 << u"%s Fund"_s;
        // Here form 1 is empty in the catalogue and counts as no translation, while form 0 is
        // still found.
        row("a plural form left empty") << u"%s byte"_s << 2 << u"(none)"_s;
        row("the form given") << u"%s byte"_s << 1 << u"%s Byte"_s;
        // Asking for a plural of a message compiled without one finds nothing rather than its
        // single translation.
        row("a message without a plural asked for one") << u"zone"_s << 2 << u"(none)"_s;
    }
    // one-form.mo has a single plural form, so every n, 0 and 2 included, gets the same text.
    const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(name) << u":/one-form.mo"_s; };
    row("one form: one") << u"%s finding"_s << 1 << u"%s 处"_s;
    row("one form: none") << u"%s finding"_s << 0 << u"%s 处"_s;
    row("one form: two") << u"%s finding"_s << 2 << u"%s 处"_s;
    row("one form: a message") << u"zone"_s << -1 << u"区"_s;
}

void TestMessages::findsWhatMsgfmtWrote()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, english);
    QFETCH(int, n);
    QFETCH(QString, translation);

    MessageCatalogue messages;
    QVERIFY(messages.load(bytesOf(catalogue)));
    QVERIFY(!messages.empty());
    const std::string key = english.toStdString();
    // The cast only runs for n >= 0, so it cannot wrap.
    QCOMPARE(textOf(n < 0 ? messages.find(key) : messages.findPlural(key, static_cast<std::uint64_t>(n))), translation);
}

void TestMessages::refusesACatalogueItCannotUseWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = QByteArray::fromStdString(bytesOf(u":/two-forms-little.mo"_s));
    // Overwrites replacement.size() bytes at offset at in a copy of the good file, so the length
    // and every other offset stay as they were.
    const auto damaged = [&](qsizetype at, const QByteArray &replacement) {
        return QByteArray(good).replace(at, replacement.size(), replacement);
    };
    QTest::newRow("three plural forms") << QByteArray::fromStdString(bytesOf(u":/three-forms.mo"_s));
    QTest::newRow("Latin-1") << QByteArray::fromStdString(bytesOf(u":/latin1.mo"_s));
    QTest::newRow("nothing") << QByteArray();
    // 27 bytes, one short of the 28-byte header that holds the magic number, the revision, the
    // message count and the offsets of the tables.
    QTest::newRow("shorter than the header") << good.left(27);
    QTest::newRow("another magic number") << damaged(0, "\xDF\x12\x04\x95"_ba);
    // In a little-endian file the revision's major number is its high half, at offsets 6 and 7.
    QTest::newRow("a later major revision") << damaged(6, "\x02\x00"_ba);
    // Offset 8 holds the message count, offset 12 the offset of the table of English strings.
    QTest::newRow("more messages than the tables hold") << damaged(8, "\xFF\xFF\x00\x00"_ba);
    QTest::newRow("a table past the end") << damaged(12, "\xF0\xFF\xFF\x7F"_ba);
    // These offsets take the English table to begin at 28, right after the header; its entry 0,
    // the header's empty msgid, sorts first, and entry 1, eight bytes on, is the first real
    // message, with its length at 36 and its offset at 40.
    QTest::newRow("a message past the end") << damaged(28 + 8 + 4, "\xFF\xFF\xFF\x7F"_ba);
    QTest::newRow("a message longer than the file") << damaged(28 + 8, "\xFF\xFF\xFF\xFF"_ba);
    // The first message's length one short: its last byte stands where its
    // NUL should.
    QTest::newRow("a message without its NUL") << damaged(28 + 8, "\x03\x00\x00\x00"_ba);
    // The literal is split after \xFE because a hex escape takes every hex digit after it, and e
    // is one. The replacement is nine bytes, as Zonencode is, so no offset moves.
    QTest::newRow("a translation that is no UTF-8") << QByteArray(good).replace("Zonencode",
                                                                                "Zonenc\xFF\xFE"
                                                                                "e");
    // ~ is the last English text; as ! it sorts before every message but the header's empty one,
    // so the table is no longer in ascending byte order.
    QTest::newRow("messages out of order") << QByteArray(good).replace("~", "!");
    QTest::newRow("no charset") << QByteArray(good).replace("charset=", "charsat=");
    // The second space keeps the new rule as long as the old one, and charsat is as long as
    // charset, so the header's stored length still fits.
    QTest::newRow("another plural rule") << QByteArray(good).replace("nplurals=2; plural=(n != 1);",
                                                                     "nplurals=2; plural=(n >  1);");
}

void TestMessages::refusesACatalogueItCannotUseWhole()
{
    QFETCH(QByteArray, bytes);

    MessageCatalogue messages;
    // A good catalogue is loaded first so the test can see that a refused load also drops what was
    // there.
    QVERIFY(messages.load(bytesOf(u":/one-form.mo"_s)));
    QVERIFY(!messages.load(bytes.toStdString()));
    // What was there before is gone: the program speaks English.
    QVERIFY(messages.empty());
    QCOMPARE(textOf(messages.find("zone")), u"(none)"_s);
    QCOMPARE(textOf(messages.findPlural("%s finding", 2)), u"(none)"_s);
}

void TestMessages::aCutCatalogueIsRefusedOrAnswersAsTheWholeOne()
{
    const std::string whole = bytesOf(u":/two-forms-little.mo"_s);
    MessageCatalogue reference;
    QVERIFY(reference.load(whole));
    // Every prefix, from zero bytes up to one short of the whole file, is loaded; a cut may be
    // refused, but one that is taken has to answer every lookup as the whole file does.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        MessageCatalogue cut;
        if (!cut.load(whole.substr(0, size)))
            continue;
        for (const char *english : {"zone", "区位码 of %s", "~", "untranslated"})
            QCOMPARE(textOf(cut.find(english)), textOf(reference.find(english)));
        for (const std::uint64_t n : {1, 2})
            QCOMPARE(textOf(cut.findPlural("%s finding", n)), textOf(reference.findPlural("%s finding", n)));
    }
}

void TestMessages::aDamagedCatalogueNeverTakesItsReaderOutsideTheFile()
{
    // Every byte set to each of a few values; the sanitizers' build sees any
    // read outside the bytes. A catalogue that is still taken answers with
    // UTF-8 text of its own.
    const std::string whole = bytesOf(u":/two-forms-little.mo"_s);
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Zero, one, and the edges of a byte's signed and unsigned ranges; with five values per
        // byte, the file is loaded five times for each byte it has.
        for (const char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            std::string bytes = whole;
            bytes[at] = value;
            MessageCatalogue damaged;
            if (!damaged.load(bytes))
                continue;
            // The empty key, the header's msgid, is asked too.
            for (const char *english : {"zone", "区位码 of %s", "~", "", "untranslated"}) {
                const char *translation = damaged.find(english);
                QVERIFY(!translation || QString::fromUtf8(translation).isValidUtf16());
            }
            for (const std::uint64_t n : {0, 1, 2}) {
                const char *translation = damaged.findPlural("%s finding", n);
                QVERIFY(!translation || QString::fromUtf8(translation).isValidUtf16());
            }
        }
    }
}

void TestMessages::answersAsGlibcsGettextDoesFromTheSameFile_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("language");

    QTest::newRow("two forms") << u":/two-forms-little.mo"_s << QStringLiteral(TWO_FORMS_PO) << u"de"_s;
    QTest::newRow("zonecode's Chinese") << u":/zh_CN.mo"_s << QStringLiteral(ZONECODE_ZH_CN_PO) << u"zh_CN"_s;
}

void TestMessages::answersAsGlibcsGettextDoesFromTheSameFile()
{
#ifdef _WIN32
    QSKIP("glibc's gettext is the reference, on Linux");
#else
    QFETCH(QString, catalogue);
    QFETCH(QString, source);
    QFETCH(QString, language);

    // glibc reads the catalogue from <folder>/<language>/LC_MESSAGES/<domain>.mo,
    // in the language LANGUAGE names, where the messages' locale is not C.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(language + u"/LC_MESSAGES"_s));
    const std::string bytes = bytesOf(catalogue);
    QFile copy(folder.filePath(language + u"/LC_MESSAGES/tst_messages.mo"_s));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QCOMPARE(copy.write(bytes.data(), static_cast<qint64>(bytes.size())), qint64(bytes.size()));
    copy.close();
    // LC_MESSAGES is set to C.UTF-8 rather than C, because in the C locale glibc ignores LANGUAGE
    // and translates nothing.
    QVERIFY(std::setlocale(LC_MESSAGES, "C.UTF-8"));
    qputenv("LANGUAGE", language.toUtf8());
    const QByteArray domain = "tst_messages";
    // bindtextdomain points the domain at the temporary folder; bind_textdomain_codeset makes
    // glibc hand back the catalogue's UTF-8 text unconverted.
    QVERIFY(bindtextdomain(domain.constData(), QFile::encodeName(folder.path()).constData()));
    QVERIFY(bind_textdomain_codeset(domain.constData(), "UTF-8"));

    MessageCatalogue messages;
    QVERIFY(messages.load(bytes));
    const QList<PoMessage> all = poMessages(source);
    QVERIFY(!all.isEmpty());
    for (const PoMessage &message : all) {
        const char *english = message.singular.constData();
        const char *glibc = dgettext(domain.constData(), english);
        // With no translation, dgettext returns the very pointer it was given; comparing pointers
        // rather than text tells that case apart from a translation that reads the same as the
        // English.
        QCOMPARE(textOf(messages.find(english)), textOf(glibc == english ? nullptr : glibc));
        if (message.plural.isEmpty())
            continue;
        // 0, 1, 2 and 7 reach both forms under a rule such as n != 1.
        for (const unsigned long n : {0UL, 1UL, 2UL, 7UL}) {
            const char *plural = message.plural.constData();
            // With no translation, dngettext returns english or plural, whichever n selects, again
            // as the pointer passed.
            const char *glibcPlural = dngettext(domain.constData(), english, plural, n);
            // An empty form, which msgfmt lets through, glibc hands back as
            // it is; the reader keeps the English words instead.
            const bool untranslated = glibcPlural == english || glibcPlural == plural || *glibcPlural == '\0';
            QCOMPARE(textOf(messages.findPlural(english, n)), textOf(untranslated ? nullptr : glibcPlural));
        }
    }
    // The variable and the locale are put back, so later tests start from the C locale without
    // LANGUAGE.
    qunsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, "C");
#endif
}

void TestMessages::choosesTheLanguageAsGettextDoes_data()
{
    // environment: NAME=value pairs separated by spaces; system: Windows'
    // interface language, as WindowsLanguageName gives it ("" on Linux).
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("language");

    // English is the empty string; QString counts a null string and an empty one as equal, so
    // either answer from CatalogueLanguage matches.
    const QString english;
    const QString chinese = u"zh_CN"_s;
    QTest::newRow("nothing set") << QString() << QString() << english;
    QTest::newRow("LANG zh_CN.UTF-8") << u"LANG=zh_CN.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANG zh_CN") << u"LANG=zh_CN"_s << QString() << chinese;
    QTest::newRow("LANG zh_CN.GB18030") << u"LANG=zh_CN.GB18030"_s << QString() << chinese;
    QTest::newRow("LANG zh_SG.UTF-8") << u"LANG=zh_SG.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANG zh") << u"LANG=zh"_s << QString() << chinese;
    QTest::newRow("Traditional: LANG zh_TW.UTF-8") << u"LANG=zh_TW.UTF-8"_s << QString() << english;
    QTest::newRow("Traditional: LANG zh_HK.UTF-8") << u"LANG=zh_HK.UTF-8"_s << QString() << english;
    QTest::newRow("Traditional: LANG zh_MO") << u"LANG=zh_MO"_s << QString() << english;
    QTest::newRow("LANG en_US.UTF-8") << u"LANG=en_US.UTF-8"_s << QString() << english;
    QTest::newRow("LANG de_DE.UTF-8") << u"LANG=de_DE.UTF-8"_s << QString() << english;
    QTest::newRow("LANG C.UTF-8") << u"LANG=C.UTF-8"_s << QString() << english;
    // The locale variables are taken in gettext's order, LC_ALL, LC_MESSAGES, LANG, and the first
    // one set decides.
    QTest::newRow("LC_MESSAGES before LANG") << u"LC_MESSAGES=zh_CN.UTF-8 LANG=en_US.UTF-8"_s << QString() << chinese;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << u"LC_ALL=en_US.UTF-8 LC_MESSAGES=zh_CN.UTF-8 LANG=zh_CN.UTF-8"_s << QString() << english;
    // A variable set to an empty value counts as unset, so LANG decides.
    QTest::newRow("an empty LC_ALL is not set") << u"LC_ALL= LANG=zh_CN.UTF-8"_s << QString() << chinese;
    // LANGUAGE comes before the locale only while the locale is set and is neither C nor POSIX, as
    // the rows below require; C.UTF-8 is not C.
    QTest::newRow("LANGUAGE before the locale") << u"LANGUAGE=zh_CN LANG=en_US.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANGUAGE with C.UTF-8") << u"LANGUAGE=zh_CN LC_ALL=C.UTF-8"_s << QString() << chinese;
    // LANGUAGE is a colon-separated list tried in order; English needs no catalogue, so en_GB
    // settles it before zh_CN is reached.
    QTest::newRow("LANGUAGE English before the Chinese locale")
        << u"LANGUAGE=en_GB:zh_CN LANG=zh_CN.UTF-8"_s << QString() << english;
    QTest::newRow("LANGUAGE is ignored in the C locale") << u"LANGUAGE=zh_CN LC_ALL=C"_s << QString() << english;
    QTest::newRow("LANGUAGE is ignored in the POSIX locale") << u"LANGUAGE=zh_CN LANG=POSIX"_s << QString() << english;
    QTest::newRow("LANGUAGE is ignored without a locale") << u"LANGUAGE=zh_CN"_s << QString() << english;
    // An entry with no catalogue, such as Traditional Chinese, is passed over for the next one.
    QTest::newRow("LANGUAGE: Traditional has no catalogue, the next one decides")
        << u"LANGUAGE=zh_TW:zh_CN LANG=en_US.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANGUAGE: a language without a catalogue, then the locale")
        << u"LANGUAGE=fr:de LANG=zh_CN.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANGUAGE: Traditional only, then an English locale")
        << u"LANGUAGE=zh_HK LANG=en_US.UTF-8"_s << QString() << english;
    QTest::newRow("LANGUAGE: empty entries") << u"LANGUAGE=::zh_CN: LANG=C.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANGUAGE: Simplified by its script") << u"LANGUAGE=zh_Hans LANG=C.UTF-8"_s << QString() << chinese;
    QTest::newRow("LANGUAGE: Traditional by its script") << u"LANGUAGE=zh_Hant LANG=C.UTF-8"_s << QString() << english;
    QTest::newRow("a modifier") << u"LANG=zh_CN.UTF-8@stroke"_s << QString() << chinese;
    // The Windows interface language counts only when no variable decides.
    QTest::newRow("Windows: Chinese interface") << QString() << u"zh_CN"_s << chinese;
    QTest::newRow("Windows: Traditional interface") << QString() << u"zh_TW"_s << english;
    QTest::newRow("Windows: English interface") << QString() << u"en"_s << english;
    QTest::newRow("Windows: LANG before the interface") << u"LANG=en_US"_s << u"zh_CN"_s << english;
    QTest::newRow("Windows: LANGUAGE before the interface") << u"LANGUAGE=en"_s << u"zh_CN"_s << english;
    QTest::newRow("Windows: LANGUAGE Chinese, English interface") << u"LANGUAGE=zh_CN"_s << u"en"_s << chinese;
    // LC_ALL=C turns LANGUAGE off, and it also keeps the interface language from deciding.
    QTest::newRow("Windows: LC_ALL C") << u"LC_ALL=C LANGUAGE=zh_CN"_s << u"zh_CN"_s << english;
}

void TestMessages::choosesTheLanguageAsGettextDoes()
{
    QFETCH(QString, environment);
    QFETCH(QString, system);
    QFETCH(QString, language);

    QMap<QByteArray, QByteArray> variables;
    // Each space-separated NAME=value pair becomes a variable; LC_ALL= gives an empty value that
    // is present, unlike a variable left out.
    for (const QString &pair : environment.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        variables.insert(pair.left(equals).toUtf8(), pair.mid(equals + 1).toUtf8());
    }
    // Answers like getenv: null for a variable not given. The pointer is into a QByteArray held by
    // variables, which lives until the comparison is done.
    const auto lookup = [&](const char *name) -> const char * {
        const auto found = variables.constFind(name);
        return found == variables.cend() ? nullptr : found->constData();
    };
    const std::string systemName = system.toStdString();
    QCOMPARE(QString::fromUtf8(CatalogueLanguage(lookup, systemName)), language);
}

void TestMessages::namesWindowsInterfaceLanguages_data()
{
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QString>("name");

    QTest::newRow("zh-CN") << 0x0804 << u"zh_CN"_s;
    QTest::newRow("zh-SG") << 0x1004 << u"zh_CN"_s;
    QTest::newRow("zh-Hans") << 0x0004 << u"zh_CN"_s;
    QTest::newRow("zh-TW") << 0x0404 << u"zh_TW"_s;
    QTest::newRow("zh-HK") << 0x0C04 << u"zh_TW"_s;
    QTest::newRow("zh-MO") << 0x1404 << u"zh_TW"_s;
    QTest::newRow("zh-Hant") << 0x7C04 << u"zh_TW"_s;
    QTest::newRow("en-US") << 0x0409 << u"en"_s;
    QTest::newRow("ja-JP") << 0x0411 << u"en"_s;
    QTest::newRow("ko-KR") << 0x0412 << u"en"_s;
    // A primary language of ten bits whose low byte is Chinese's.
    QTest::newRow("a primary language ending in Chinese's byte") << 0x0904 << u"en"_s;
}

void TestMessages::namesWindowsInterfaceLanguages()
{
    QFETCH(int, languageId);
    QFETCH(QString, name);

    // The cast narrows the int column to the 16-bit id the function takes; every row's id fits.
    QCOMPARE(QString::fromUtf8(WindowsLanguageName(static_cast<unsigned short>(languageId))), name);
}

void TestMessages::fillsAMessagesPlaces_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");

    QTest::newRow("in order") << u"zone %s and position %s"_s << QStringList{u"95"_s, u"96"_s}
                              << u"zone 95 and position 96"_s;
    QTest::newRow("by number, in another order")
        << u"%2$s 位，%1$s 区"_s << QStringList{u"95"_s, u"96"_s} << u"96 位，95 区"_s;
    QTest::newRow("one value twice by number") << u"%1$s=%1$s"_s << QStringList{u"a"_s} << u"a=a"_s;
    QTest::newRow("a percent sign") << u"100%% of %s"_s << QStringList{u"GB 2312"_s} << u"100% of GB 2312"_s;
    // Inserted values are not scanned again, so a value that reads %s stays as text.
    QTest::newRow("a value holding a place is not filled") << u"%s: %s"_s << QStringList{u"%s"_s, u"x"_s} << u"%s: x"_s;
    // A % followed by neither s, %, nor a number with $s is copied as it is.
    QTest::newRow("a percent sign before anything else stays") << u"50% off"_s << QStringList() << u"50% off"_s;
    QTest::newRow("a percent sign at the end stays") << u"all %"_s << QStringList() << u"all %"_s;
    QTest::newRow("a place without a value is empty") << u"[%s]"_s << QStringList() << u"[]"_s;
    QTest::newRow("a number without $s stays") << u"%1 and %2s"_s << QStringList{u"x"_s} << u"%1 and %2s"_s;
    // Numbering starts at 1, so %0$s names no value and its place is left empty, as a place with
    // no value is.
    QTest::newRow("number 0 is none") << u"[%0$s]"_s << QStringList{u"x"_s} << u"[]"_s;
    QTest::newRow("past ASCII") << u"区位码 %s"_s << QStringList{u"5448"_s} << u"区位码 5448"_s;
}

void TestMessages::fillsAMessagesPlaces()
{
    QFETCH(QString, message);
    QFETCH(QStringList, values);
    QFETCH(QString, text);

    std::vector<std::string> kept;
    for (const QString &value : values)
        kept.push_back(value.toStdString());
    std::string filled;
    const std::string pattern = message.toStdString();
    // The values are passed as a braced list, so their count has to be fixed where each call is
    // written; rows hold at most two.
    switch (kept.size()) {
    case 0: filled = Format(pattern, {}); break;
    case 1: filled = Format(pattern, {kept[0]}); break;
    default: filled = Format(pattern, {kept[0], kept[1]}); break;
    }
    QCOMPARE(QString::fromStdString(filled), text);
}

void TestMessages::countsTheColumnsATerminalGivesALine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");

    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("ASCII") << u"zonecode -e"_s << 11;
    // Each of the three hanzi takes two columns: 6, plus the space and four digits, gives 11.
    QTest::newRow("hanzi take two") << u"区位码 5448"_s << 11;
    QTest::newRow("fullwidth punctuation takes two") << u"、，：（）"_s << 10;
    QTest::newRow("the ideographic space takes two") << u"\u3000"_s << 2;
    QTest::newRow("a fullwidth letter takes two") << u"Ａ"_s << 2;
    QTest::newRow("halfwidth katakana take one") << u"ｱ"_s << 1;
    // East Asian ambiguous characters count as narrow.
    QTest::newRow("ambiguous characters take one") << u"–→×·"_s << 4;
    QTest::newRow("Latin with accents") << u"zhōng"_s << 5;
    // A character outside the BMP is two UTF-16 units in the QString but one character in UTF-8,
    // and is counted once: two columns for the wide ones, one for the Gothic letter.
    QTest::newRow("outside the BMP, CJK Extension B") << u"𠀀"_s << 2;
    QTest::newRow("outside the BMP, an emoji") << u"😀"_s << 2;
    QTest::newRow("outside the BMP, a Gothic letter") << u"𐌰"_s << 1;
    // Unassigned code points inside the CJK block still count as wide.
    QTest::newRow("unassigned in the CJK block") << u"\u9FFF"_s << 2;
    QTest::newRow("Hangul") << u"한"_s << 2;
    // U+10FF and U+1100 lie either side of the lowest edge of the wide ranges, where the Hangul
    // Jamo begin.
    QTest::newRow("the last character before the wide ones") << u"\u10FF"_s << 1;
    QTest::newRow("the first wide one") << u"\u1100"_s << 2;
}

void TestMessages::countsTheColumnsATerminalGivesALine()
{
    QFETCH(QString, text);
    QFETCH(int, columns);

    // DisplayWidth counts columns of UTF-8 text, not bytes or UTF-16 units: 区 is three bytes and
    // one unit but two columns.
    QCOMPARE(DisplayWidth(text.toStdString()), std::size_t(columns));
}

void TestMessages::wideCharactersAreWhatTheGeneratorWrites()
{
#ifndef WIDE_CHARACTERS_GENERATOR
    QSKIP("the generator runs on Linux, with Debian's unicode-data");
#else
    // Without EastAsianWidth.txt the generator has nothing to read, so the test is skipped rather
    // than failed.
    const QString database = u"/usr/share/unicode"_s;
    if (!QFile::exists(database + u"/EastAsianWidth.txt"_s))
        QSKIP("the Unicode Character Database is not installed (Debian package unicode-data)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(u"wide-characters.inc"_s);
    QProcess generator;
    // The generator writes its table into a temporary folder, and the result has to equal the
    // table kept with the sources byte for byte, so the two cannot drift apart.
    generator.start(QStringLiteral(WIDE_CHARACTERS_GENERATOR), {database, out});
    // waitForFinished returns false after 60000 ms, one minute, or if the process could not start.
    QVERIFY(generator.waitForFinished(60000));
    // On failure the generator's standard error is printed as the message.
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
             generator.readAllStandardError().constData());
    QFile generated(out);
    QFile checkedIn(QStringLiteral(WIDE_CHARACTERS));
    QVERIFY(generated.open(QIODevice::ReadOnly));
    QVERIFY(checkedIn.open(QIODevice::ReadOnly));
    QVERIFY2(generated.readAll() == checkedIn.readAll(),
             "cli/wide-characters.inc differs from what the generator writes");
#endif
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication, with no GUI; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
