// Runs the benchmarks and prints one Markdown table: each figure of the
// program beside its floor from the same run, the ratio and the target.
//
// Start-up and memory come from separate processes, the real window and the
// bare one alternating (and swapping which goes first) so that a slow moment
// of the machine falls on both; the first pair only warms the file cache.
// Each start-up figure is a median with the spread of the middle half of the
// runs (25th to 75th percentile). The exit is timed from the first paint, when
// the harness quits, to the end of its process as this driver sees it. The
// same two harnesses are counted in instructions under callgrind, whole
// process, which the machine's load does not move. The listing and the core
// come from bench_listing, one process; the code table page from
// bench_codetable, a few processes, since the page is first shown once a run.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Start-up moves by a few per cent from run to run on a shared machine.
constexpr int StartupRuns = 31;
// Instruction counts differ by a few thousand from run to run.
constexpr int InstructionRuns = 3;
constexpr int CodeTableRuns = 11;
// One frame at 60 Hz.
constexpr double FrameMilliseconds = 16.0;

// The phases of a start-up, in the order the harnesses mark them; each
// lasts from the previous mark (the first from the process start) to its own.
constexpr const char *Phases[] = {"main", "qapplication", "initialize", "window", "mapped", "first-paint"};
constexpr const char *PhaseNames[] = {
    "process start to main (loading, linking)",
    "QApplication",
    "PrepareApplication (names, translator, icon, Initialize)",
    "building the window",
    "show to mapped (first expose)",
    "mapped to first paint flushed",
};
constexpr int PhaseCount = std::size(Phases);
constexpr int MappedPhase = 4;

struct Startup
{
    double mappedMilliseconds = 0;
    double milliseconds = 0;
    double exitMilliseconds = 0;
    double residentMegabytes = 0;
    int imagePluginsAtMapped = -1;
    double phaseMilliseconds[PhaseCount] = {};
};

double percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * percent / 100];
}

double median(const std::vector<double> &values)
{
    return percentile(values, 50);
}

QHash<QByteArray, QByteArray> keyValues(const QByteArray &output)
{
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray &field : output.simplified().split(' ')) {
        const qsizetype equals = field.indexOf('=');
        if (equals > 0)
            values.insert(field.left(equals), field.mid(equals + 1));
    }
    return values;
}

QString harness(const char *name)
{
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

// Runs a program to completion and returns what it printed; exits on failure.
QByteArray run(const QString &program, std::chrono::steady_clock::time_point *started = nullptr,
               std::chrono::steady_clock::time_point *finished = nullptr, const QStringList &arguments = {},
               QByteArray *errors = nullptr)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (started)
        *started = std::chrono::steady_clock::now();
    process.start();
    // Qt's warnings on stderr (a missing XDG_RUNTIME_DIR and the like) would
    // bury the table; they are shown only when the run fails.
    if (!process.waitForFinished(600'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "torvelund_bench: %s failed:\n%s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    if (finished)
        *finished = std::chrono::steady_clock::now();
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The instructions a harness executes from its start to its end, as
// callgrind counts them ("==pid== Collected : N" on its standard error).
double instructions(const QString &valgrind, const QString &program)
{
    QByteArray errors;
    run(valgrind, nullptr, nullptr, {u"--tool=callgrind"_s, u"--callgrind-out-file=/dev/null"_s, program}, &errors);
    for (const QByteArray &line : errors.split('\n')) {
        const qsizetype at = line.indexOf("Collected :");
        if (at >= 0)
            return line.mid(at + 11).trimmed().toDouble();
    }
    std::fprintf(stderr, "torvelund_bench: callgrind counted nothing for %s:\n%s\n", qPrintable(program),
                 errors.constData());
    std::exit(1);
}

Startup startOnce(const QString &program)
{
    std::chrono::steady_clock::time_point started, finished;
    const auto values = keyValues(run(program, &started, &finished));
    const long long startedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    Startup startup;
    long long previous = startedNs;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const long long at = values.value(QByteArray(Phases[phase]) + "-ns").toLongLong();
        startup.phaseMilliseconds[phase] = (at - previous) / 1e6;
        previous = at;
        if (phase == MappedPhase)
            startup.mappedMilliseconds = (at - startedNs) / 1e6;
    }
    startup.milliseconds = (previous - startedNs) / 1e6;
    const long long finishedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(finished.time_since_epoch()).count();
    startup.exitMilliseconds = (finishedNs - previous) / 1e6;
    startup.residentMegabytes = values.value("peak-rss-kb").toDouble() / 1024.0;
    startup.imagePluginsAtMapped = values.value("image-plugins-at-mapped", "-1").toInt();
    return startup;
}

QString firstLineOf(const QString &path, const QByteArray &prefix = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"?"_s;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return u"?"_s;
}

void row(const QByteArray &figure, const char *unit, double value, double floor, const char *target, double limit)
{
    const double ratio = value / floor;
    const char *verdict = limit <= 0 ? "" : ratio <= limit ? " met" : " MISSED";
    std::printf("| %s | %.*f %s | %.*f %s | %.2f× | %s%s |\n", figure.constData(), value < 10 ? 2 : 1, value, unit,
                floor < 10 ? 2 : 1, floor, unit, ratio, target, verdict);
}

// A row of medians of the runs, each with the middle half of its runs.
void spreadRow(const QByteArray &figure, const char *unit, const std::vector<double> &values,
               const std::vector<double> &floors, const char *target, double limit)
{
    const double value = median(values);
    const double floor = median(floors);
    const double ratio = value / floor;
    const char *verdict = limit <= 0 ? "" : ratio <= limit ? " met" : " MISSED";
    const auto shown = [unit](const std::vector<double> &runs) -> QByteArray {
        const double middle = median(runs);
        const int digits = middle < 10 ? 2 : 1;
        return QByteArray::number(middle, 'f', digits) + ' ' + unit + " ("
               + QByteArray::number(percentile(runs, 25), 'f', digits) + "–"
               + QByteArray::number(percentile(runs, 75), 'f', digits) + ')';
    };
    std::printf("| %s | %s | %s | %.2f× | %s%s |\n", figure.constData(), shown(values).constData(),
                shown(floors).constData(), ratio, target, verdict);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);

    const QString real = harness("bench_startup_torvelund");
    const QString bare = harness("bench_startup_bare");
    std::vector<double> realMappedMs, bareMappedMs, realMs, bareMs, realExitMs, bareExitMs, realMb, bareMb;
    int realImagePlugins = 0, bareImagePlugins = 0;
    std::vector<double> realPhases[PhaseCount], barePhases[PhaseCount];
    for (int pair = 0; pair <= StartupRuns; ++pair) {
        const bool realFirst = pair % 2 == 0;
        const Startup first = startOnce(realFirst ? real : bare);
        const Startup second = startOnce(realFirst ? bare : real);
        if (pair == 0)
            continue;
        const Startup &r = realFirst ? first : second;
        const Startup &b = realFirst ? second : first;
        realMappedMs.push_back(r.mappedMilliseconds);
        bareMappedMs.push_back(b.mappedMilliseconds);
        realMs.push_back(r.milliseconds);
        bareMs.push_back(b.milliseconds);
        realExitMs.push_back(r.exitMilliseconds);
        bareExitMs.push_back(b.exitMilliseconds);
        realImagePlugins = std::max(realImagePlugins, r.imagePluginsAtMapped);
        bareImagePlugins = std::max(bareImagePlugins, b.imagePluginsAtMapped);
        realMb.push_back(r.residentMegabytes);
        bareMb.push_back(b.residentMegabytes);
        for (int phase = 0; phase < PhaseCount; ++phase) {
            realPhases[phase].push_back(r.phaseMilliseconds[phase]);
            barePhases[phase].push_back(b.phaseMilliseconds[phase]);
        }
    }

    // Callgrind, alternating too.
    const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
    if (valgrind.isEmpty()) {
        std::fprintf(stderr, "torvelund_bench: valgrind is not installed (scripts/bench installs it)\n");
        return 1;
    }
    std::vector<double> realInstructions, bareInstructions;
    for (int pair = 0; pair < InstructionRuns; ++pair) {
        realInstructions.push_back(instructions(valgrind, real) / 1e6);
        bareInstructions.push_back(instructions(valgrind, bare) / 1e6);
    }

    const auto inProcess = keyValues(run(harness("bench_listing")));

    std::vector<double> firstShows, laterShows, switches, repaints;
    for (int process = 0; process < CodeTableRuns; ++process) {
        const auto page = keyValues(run(harness("bench_codetable")));
        firstShows.push_back(page.value("page-first-show-ns").toDouble() / 1e6);
        laterShows.push_back(page.value("page-later-show-ns").toDouble() / 1e6);
        switches.push_back(page.value("zone-switch-ns").toDouble() / 1e6);
        repaints.push_back(page.value("zone-repaint-ns").toDouble() / 1e6);
    }

    std::printf("| figure | torvelund | floor | ratio | target |\n");
    std::printf("|---|---|---|---|---|\n");
    const auto ofStartups = [](const char *figure) -> QByteArray {
        return QByteArray(figure) + " (median of " + QByteArray::number(StartupRuns) + ')';
    };
    spreadRow(ofStartups("start-up to the window mapped"), "ms", realMappedMs, bareMappedMs, "≤ 1.05×", 1.05);
    spreadRow(ofStartups("start-up to first paint"), "ms", realMs, bareMs, "≤ 1.05×", 1.05);
    spreadRow(ofStartups("peak resident set after start-up"), "MB", realMb, bareMb, "≤ 1.05×", 1.05);
    row("start-up instructions, whole process (callgrind, median of " + QByteArray::number(InstructionRuns) + ')', "M",
        median(realInstructions), median(bareInstructions), "≤ 1.05×", 1.05);
    spreadRow(ofStartups("exit: from the first paint to the process's end"), "ms", realExitMs, bareExitMs, "—", 0);
    row("listing: Button3Click, 255 GB 2312 characters (median of 101)", "µs",
        inProcess.value("listing-ns").toDouble() / 1000, inProcess.value("listing-floor-ns").toDouble() / 1000,
        "≤ 1.5×", 1.5);
    row("core: ZoneCodeListing, all 65,536 units as one text (median of 11)", "ns/unit",
        inProcess.value("core-ns-per-unit").toDouble(), inProcess.value("core-floor-ns-per-unit").toDouble(), "—", 0);
    const QByteArray ofPages = " (median of " + QByteArray::number(CodeTableRuns) + " runs)";
    row("code table: first show of 区位码表, building it" + ofPages, "ms", median(firstShows), median(laterShows), "—",
        0);
    // The goal is absolute: a zone switch within one frame.
    const double zoneSwitch = median(switches);
    std::printf(
        "| code table: zone switch, PageDown to the page repainted (median of %d runs' medians) | %.2f ms | "
        "%.2f ms | %.2f× | ≤ %.0f ms %s |\n",
        CodeTableRuns, zoneSwitch, median(repaints), zoneSwitch / median(repaints), FrameMilliseconds,
        zoneSwitch <= FrameMilliseconds ? "met" : "MISSED");
    std::printf("\nWhere the start-up goes (medians of each phase, ms):\n\n");
    std::printf("| phase | torvelund | bare window |\n|---|---|---|\n");
    for (int phase = 0; phase < PhaseCount; ++phase) {
        std::printf("| %s | %.1f | %.1f |\n", PhaseNames[phase], median(realPhases[phase]), median(barePhases[phase]));
    }

    std::printf(
        "\nImage-format plugins loaded when the window was mapped (most in any run): torvelund %d, "
        "bare window %d.\n",
        realImagePlugins, bareImagePlugins);
    std::printf(
        "\nFloors: a bare Qt window of the same size with the same texts and font (Tahoma 8) and the same three "
        "page tabs, the code table's page empty; setting the finished listing into Memo1 once; the code-page step "
        "(AnsiChar) alone; turning to the code table page again once it is built; repainting the same page with "
        "nothing changed.\n");
    std::printf("Machine: %s, %d cores; %s; kernel %s; Qt %s.\n",
                qPrintable(firstLineOf(u"/proc/cpuinfo"_s, "model name")), QThread::idealThreadCount(),
                qPrintable(QSysInfo::prettyProductName()), qPrintable(QSysInfo::kernelVersion()), qVersion());
    return 0;
}
