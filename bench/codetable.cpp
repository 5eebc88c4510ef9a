// The code table page (区位码表) measured inside one process, each figure
// beside its floor:
//   first show   turning to TabSheet3 the first time, which builds the page,
//                until it is painted; against turning to it again later, built
//   zone switch  PageDown in the grid until the page is painted again with the
//                next zone; against repainting the same page with nothing
//                changed
// The window is started as app/main.cpp starts it, through PrepareApplication.
// Prints key=value lines of medians in nanoseconds for torvelund_bench; the
// first show happens once a process, so the driver runs this several times.

#include "BenchWindow.h"
#include "Unit1.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

constexpr int ShowRuns = 21;
constexpr int SwitchRuns = 101;

void press(QWidget *widget, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchWindow window(argc, argv, "bench_codetable");
    auto *pages = window.control<QTabWidget>("PageControl1");
    QWidget *first = window.control<QWidget>("TabSheet1");
    QWidget *table = window.control<QWidget>("TabSheet3");
    QCoreApplication::processEvents();

    // A paint of the page control, synchronous, is the page on screen.
    QElapsedTimer timer;
    timer.start();
    pages->setCurrentWidget(table);
    pages->repaint();
    const double firstShow = timer.nsecsElapsed();

    std::vector<double> laterShows;
    for (int run = 0; run < ShowRuns; ++run) {
        pages->setCurrentWidget(first);
        pages->repaint();
        QCoreApplication::processEvents();
        timer.start();
        pages->setCurrentWidget(table);
        pages->repaint();
        laterShows.push_back(timer.nsecsElapsed());
    }

    auto *grid = window.control<QTableView>("StringGrid1");
    auto *chooser = window.control<QComboBox>("ComboBox1");
    grid->setFocus();
    QWidget *page = grid->parentWidget();
    std::vector<double> switches;
    std::vector<double> repaints;
    // Through the zones and back, so that each switch shows other cells.
    Qt::Key direction = Qt::Key_PageDown;
    for (int run = 0; run < SwitchRuns; ++run) {
        const int zone = chooser->currentIndex();
        if (zone == 0)
            direction = Qt::Key_PageDown;
        else if (zone == chooser->count() - 1)
            direction = Qt::Key_PageUp;
        QCoreApplication::processEvents();
        timer.start();
        press(grid, direction);
        page->repaint();
        switches.push_back(timer.nsecsElapsed());
        if (chooser->currentIndex() == zone) {
            std::fprintf(stderr, "bench_codetable: %s did not change the zone\n",
                         direction == Qt::Key_PageDown ? "PageDown" : "PageUp");
            return 1;
        }

        QCoreApplication::processEvents();
        timer.start();
        page->repaint();
        repaints.push_back(timer.nsecsElapsed());
    }
    std::printf("page-first-show-ns=%.0f\npage-later-show-ns=%.0f\nzone-switch-ns=%.0f\nzone-repaint-ns=%.0f\n",
                firstShow, Median(laterShows), Median(switches), Median(repaints));
    std::fflush(stdout);
    return 0;
}
