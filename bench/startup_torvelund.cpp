// The program's start-up as app/main.cpp performs it, through the same
// PrepareApplication, with a probe on the main window that reports its first
// paint and marks between the phases.

#include "Unit1.h"
#include "Application.h"
#include "FirstPaint.h"
#include "Startup.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    MarkStartupPhase("main");
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    MarkStartupPhase("qapplication");
    QTranslator qtTexts;
    TApplication application;
    PrepareApplication(qtTexts);
    MarkStartupPhase("initialize");
    Application->CreateForm(Form1);
    MarkStartupPhase("window");
    new FirstPaintProbe(Application->MainForm());
    return Application->Run();
}
