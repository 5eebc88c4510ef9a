#include "startup.h"

#include "Settings.h"
#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void PrepareApplication(QTranslator &qtTexts)
{
    QApplication::setApplicationName(QStringLiteral("torvelund"));
    // Lets docks match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Torvelund"));

    // Qt's own texts (the edits' context menus) in Chinese, like the rest of
    // the window, where the translations are installed.
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(Settings::ApplicationTitle.toString());
}
