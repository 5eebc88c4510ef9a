// The two figures measured inside one process, each beside its floor:
//   listing  Button3Click on the real main window with 255 GB 2312 characters
//            in Edit1, against setting the finished listing into Memo1 once;
//   core     ZoneCodeListing over one text of all 65,536 code units, per
//            unit, against the code-page step (AnsiChar) alone per unit.
// The window is started as app/main.cpp starts it, through PrepareApplication.
// Prints key=value lines of medians in nanoseconds for torvelund_bench.

#include "BenchWindow.h"
#include "Unit1.h"
#include "ZoneCode.h"

// The code-page step the core figure is measured against.
#include "../tests/text/AnsiChar.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

constexpr int ListingRuns = 101;
constexpr int CoreRuns = 11;
constexpr int Characters = 255; // Edit1 holds at most 255

// The first 255 hanzi of GB 2312, from 啊 (1601) on.
QString gb2312Characters()
{
    QString text;
    for (int zone = 16; text.size() < Characters; ++zone) {
        for (int position = 1; position <= 94 && text.size() < Characters; ++position)
            text += ZoneCodeToChar(static_cast<quint16>(zone * 100 + position));
    }
    return text;
}

// Sums what it is given so that the work measured cannot be optimised away.
volatile qsizetype sink = 0;

} // namespace

int main(int argc, char *argv[])
{
    const BenchWindow window(argc, argv, "bench_listing");

    auto *edit = window.control<QLineEdit>("Edit1");
    auto *memo = window.control<QPlainTextEdit>("Memo1");
    auto *button = window.control<QPushButton>("Button3");

    const QString text = gb2312Characters();
    edit->setText(text);
    if (edit->text() != text || text.size() != Characters) {
        std::fprintf(stderr, "bench_listing: Edit1 did not take the 255 characters\n");
        return 1;
    }
    const QString listing = ZoneCodeListing(text);

    std::vector<double> handler;
    std::vector<double> floor;
    QElapsedTimer timer;
    for (int run = 0; run < ListingRuns; ++run) {
        // Each measurement starts from an empty, repainted memo.
        memo->clear();
        QCoreApplication::processEvents();
        timer.start();
        Form1->Button3Click(button);
        handler.push_back(timer.nsecsElapsed());
        if (memo->toPlainText() != listing) {
            std::fprintf(stderr, "bench_listing: Button3Click did not write the listing\n");
            return 1;
        }

        memo->clear();
        QCoreApplication::processEvents();
        timer.start();
        memo->setPlainText(listing);
        floor.push_back(timer.nsecsElapsed());
    }
    std::printf("listing-ns=%.0f\nlisting-floor-ns=%.0f\n", Median(handler), Median(floor));

    std::vector<double> core;
    std::vector<double> codePage;
    constexpr double Units = 0x10000;
    QString everyUnit(0x10000, Qt::Uninitialized);
    for (int unit = 0; unit <= 0xFFFF; ++unit)
        everyUnit[unit] = QChar(static_cast<char16_t>(unit));
    for (int run = 0; run < CoreRuns; ++run) {
        timer.start();
        sink = sink + ZoneCodeListing(everyUnit).size();
        core.push_back(timer.nsecsElapsed() / Units);

        timer.start();
        for (int unit = 0; unit <= 0xFFFF; ++unit)
            sink = sink + AnsiChar(static_cast<char16_t>(unit)).bytes().size();
        codePage.push_back(timer.nsecsElapsed() / Units);
    }
    std::printf("core-ns-per-unit=%.1f\ncore-floor-ns-per-unit=%.1f\n", Median(core), Median(codePage));
    std::fflush(stdout);
    return 0;
}
