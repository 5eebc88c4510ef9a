#pragma once

#include <QStringList>

class QTranslator;

// Everything the program does between creating the QApplication and creating
// its main window: names for the desktop, Qt's own texts in Chinese (loaded
// into qtTexts, which must outlive the application), the window icon, the
// application object's settings and title. The benchmarks start the program through this too.
// Needs the QApplication and the TApplication to exist.
void PrepareApplication(QTranslator &qtTexts);

// Where Qt's own texts are looked for, in this order: the folder
// translations/ beside the program (where the Windows packages put them),
// then Qt's own translations folder (on Debian, qt6-translations-l10n's).
QStringList QtTextFolders();

// Loads Qt's texts in Chinese (qtbase_zh_CN.qm) into qtTexts from the first
// of folders that holds them; false, and qtTexts empty, if none does.
bool LoadQtTexts(QTranslator &qtTexts, const QStringList &folders);
