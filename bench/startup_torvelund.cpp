// The program's start-up exactly as app/main.cpp performs it (keep the two in
// step), with a probe on the main window that reports its first paint and
// marks between the phases.

#include "Settings.h"
#include "Unit1.h"
#include "application.h"
#include "firstpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MarkStartupPhase("main");
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("torvelund"));

    MarkStartupPhase("qapplication");
    TApplication application;
    Application->Initialize();
    MarkStartupPhase("initialize");
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(Settings::ApplicationTitle.toString());
    Application->CreateForm(Form1);
    MarkStartupPhase("window");
    new FirstPaintProbe(Application->MainForm());
    return Application->Run();
}
