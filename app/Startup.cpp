#include "Startup.h"

#include "BuiltInTexts.h"
#include "Application.h"
#include "RawPixmap.h"

#include <QApplication>
#include <QIcon>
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
    // The window icon, from the three sizes a caption and a taskbar use (up
    // to scale 2; ui/CMakeLists.txt puts them in the resources as raw pixels,
    // so that nothing is decoded and no image plugin is loaded). Qt hands
    // every size to the window system with each window; menus and docks take
    // the large renderings from the installed icon theme.
    QIcon icon;
    for (const int side : {32, 48, 64})
        icon.addPixmap(RawPixmap(QStringLiteral(":/icons/torvelund-%1.rgba").arg(side), QSize(side, side)));
    QApplication::setWindowIcon(icon);
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(BuiltInTexts::ApplicationTitle.toString());
}
