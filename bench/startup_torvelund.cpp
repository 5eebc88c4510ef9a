// The program's start-up exactly as app/main.cpp performs it (keep the two in
// step), with a probe on the main window that reports its first paint and
// marks between the phases.

#include "Settings.h"
#include "Unit1.h"
#include "application.h"
#include "firstpaint.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    MarkStartupPhase("main");
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    MarkStartupPhase("qapplication");
    QApplication::setApplicationName(QStringLiteral("torvelund"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Torvelund"));

    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
