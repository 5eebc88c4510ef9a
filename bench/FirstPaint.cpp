/*
 * Keeps start-up marks on the steady clock in one process-wide list and prints them beside the
 * window's first paint. MarkStartupPhase appends to the list. FirstPaintProbe filters its window's
 * events, and from Show on also its native window's, so that it sees the first expose (recorded as
 * "mapped") and the first paint. The paint queues report, which runs only after the current event
 * returns; report reads peak memory, prints one line and quits the application.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

long long steadyNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// A function-local static, so marks taken in main before QApplication exists land in the same list
// that report prints.
std::vector<std::pair<const char *, long long>> &marks()
{
    static std::vector<std::pair<const char *, long long>> recorded;
    return recorded;
}

// How many image-format plugins the process has loaded so far, from the
// kernel's list of its mappings.
int imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    // One shared library is mapped as several regions, so lines are counted by the path from
    // /imageformats/ on, and each plugin counts once.
    QList<QByteArray> seen;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && !seen.contains(line.mid(at)))
            seen.append(line.mid(at));
    }
    return int(seen.size());
}

// The peak resident set so far, from the kernel's own account.
long long peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

void MarkStartupPhase(const char *key)
{
    marks().emplace_back(key, steadyNanoseconds());
}

// Parented to the window, so the probe is deleted with it.
FirstPaintProbe::FirstPaintProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The native window exists by now and is mapped right after.
        if (watched == m_window && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        break;
    case QEvent::Expose:
        // Only the first exposed expose counts; later exposes leave the mark alone.
        if (!m_mapped && watched == m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
            m_mapped = true;
            MarkStartupPhase("mapped");
            m_imagePluginsAtMapped = imagePluginsLoaded();
        }
        break;
    case QEvent::Paint:
        if (!m_painted && watched == m_window) {
            m_painted = true;
            // The children paint and the backing store is flushed before the
            // event loop runs this.
            QTimer::singleShot(0, this, &FirstPaintProbe::report);
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintProbe::report()
{
    const long long painted = steadyNanoseconds();
    for (const auto &[key, at] : marks())
        std::printf("%s-ns=%lld ", key, at);
    std::printf("first-paint-ns=%lld peak-rss-kb=%lld image-plugins-at-mapped=%d\n", painted, peakResidentKilobytes(),
                m_imagePluginsAtMapped);
    std::fflush(stdout);
    QCoreApplication::quit();
}
