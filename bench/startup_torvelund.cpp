// The program's start-up exactly as app/main.cpp performs it (keep the two in
// step), with a probe on the main window that reports its first paint.

#include "Settings.h"
#include "Unit1.h"
#include "application.h"
#include "firstpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("torvelund"));

    TApplication application;
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(Settings::ApplicationTitle.toString());
    Application->CreateForm(Form1);
    new FirstPaintProbe(Application->MainForm());
    return Application->Run();
}
