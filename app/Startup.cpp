#include "Startup.h"

#include "BuiltInTexts.h"
#include "Application.h"
#include "RawPixmap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void PrepareApplication(QTranslator &qtTexts)
{
    QApplication::setApplicationName(QStringLiteral("torvelund"));
    // Lets docks match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Torvelund"));

    // Qt's own texts (the edits' context menus, the message boxes' buttons)
    // in Chinese, like the rest of the window, where they can be found.
    if (LoadQtTexts(qtTexts, QtTextFolders()))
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

QStringList QtTextFolders()
{
    // Beside the program first: a copy that ships its own is read as it was
    // tested. Qt's own folder is wherever Qt was built for, which on Windows
    // is no folder of the user's.
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool LoadQtTexts(QTranslator &qtTexts, const QStringList &folders)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QString &folder : folders) {
        // An empty folder would be the working directory: no place of the
        // program's.
        if (!folder.isEmpty() && qtTexts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return true;
    }
    return false;
}
