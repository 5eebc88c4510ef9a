#pragma once

class QTranslator;

// Everything the program does between creating the QApplication and creating
// its main window: names for the desktop, Qt's own texts in Chinese (loaded
// into qtTexts, which must outlive the application), the window icon, the
// application object's settings and title. The benchmarks start the program through this too.
// Needs the QApplication and the TApplication to exist.
void PrepareApplication(QTranslator &qtTexts);
