#pragma once

#include <QObject>

class QWidget;

// Watches a top-level window for its first paint. Once that paint has been
// flushed (the event that carried it has returned to the event loop), prints
//     first-paint-ns=<steady clock, ns> peak-rss-kb=<VmHWM>
// on stdout and quits the application. The steady clock is the system's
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

    bool m_painted = false;
};
