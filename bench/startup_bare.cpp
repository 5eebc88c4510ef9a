// The floor for start-up and memory: what Qt alone costs to show a window of
// the main window's size with the same controls and texts in plain widgets
// (a tab widget with its three pages, the code table's empty until it is
// first shown, labels, line edits, buttons, a multi-line edit, a status bar,
// the hidden version edit), asking for the
// layout's font (Tahoma 8) with no substitutes of its own. No stored layout,
// no handlers, no code page, no skin, no icon; the desktop draws the caption.

#include "FirstPaint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    MarkStartupPhase("main");
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    MarkStartupPhase("qapplication");
    // Nothing to initialise: the phase is empty, and the table shows it so.
    MarkStartupPhase("initialize");

    QWidget window;
    window.setFixedSize(423, 379);
    window.setWindowTitle(u"Torvelund1.0.20130328"_s);
    window.setFont(QFont(u"Tahoma"_s, 8));

    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 423, 325);
    auto *page = new QWidget;
    tabs->addTab(page, u"汉字区位码"_s);
    tabs->addTab(new QWidget, u"区位码表"_s);
    auto *about = new QWidget;
    tabs->addTab(about, u"关于我们"_s);
    auto *site = new QLabel(u"托维隆软件 https://torvelund.example.com/"_s, about);
    site->move(120, 56);
    site->adjustSize();
    auto *mail = new QLabel(u"support@torvelund.example.com"_s, about);
    mail->move(120, 80);
    mail->adjustSize();

    (new QLabel(u"汉字"_s, page))->setGeometry(3, 13, 24, 13);
    (new QLineEdit(u"中国"_s, page))->setGeometry(3, 32, 409, 21);
    (new QPushButton(u"汉字区→位码"_s, page))->setGeometry(3, 59, 102, 25);
    (new QLabel(u"区位码"_s, page))->setGeometry(3, 86, 36, 13);
    (new QLineEdit(page))->setGeometry(3, 105, 70, 21);
    (new QPushButton(u"区位码→汉字"_s, page))->setGeometry(79, 103, 105, 25);
    (new QLineEdit(page))->setGeometry(190, 105, 73, 21);
    auto *memo = new QPlainTextEdit(page);
    memo->setGeometry(3, 163, 408, 128);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QLabel(&window))->setGeometry(8, 331, 11, 13);
    auto *version = new QLineEdit(u"1.0.20130328"_s, &window);
    version->setGeometry(112, 331, 121, 21);
    version->hide();
    auto *status = new QStatusBar(&window);
    status->setGeometry(0, 360, 423, 19);
    status->setSizeGripEnabled(false);
    (new QPushButton(u"软件更新"_s, &window))->setGeometry(259, 331, 75, 25);
    (new QPushButton(u"退出"_s, &window))->setGeometry(340, 331, 75, 25);

    MarkStartupPhase("window");
    new FirstPaintProbe(&window);
    window.show();
    return QApplication::exec();
}
