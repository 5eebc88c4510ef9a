#pragma once

#include <QObject>

class QWidget;

// Records the steady clock under key; FirstPaintProbe prints every mark
// beside the first paint, so that the driver can say which phase of the
// start-up took the time.
void MarkStartupPhase(const char *key);

// Watches a top-level window for the moment it is mapped (Qt's first expose
// of it, which follows the window system's MapNotify) and for its first
// paint. The first is recorded as the mark "mapped". Once the paint has been
// flushed (the event that carried it has returned to the event loop), prints
//     <mark>-ns=<steady clock> ... mapped-ns=<steady clock> first-paint-ns=<steady clock> peak-rss-kb=<VmHWM>
//     image-plugins-at-mapped=<image-format plugins loaded when the window was mapped>
// on stdout and quits the application; what the process does after that is
// its exit, which the driver times up to the process's end. The steady clock is the system's
// monotonic clock, so the process that started this one can subtract its own
// reading taken just before the start.
class FirstPaintProbe : public QObject
{
    Q_OBJECT

public:
    explicit FirstPaintProbe(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QWidget *m_window = nullptr;
    bool m_mapped = false;
    bool m_painted = false;
    int m_imagePluginsAtMapped = -1;
};
