#include "Unit1.h"
#include "Application.h"
#include "Display.h"
#include "Startup.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!DisplayAvailable(argc > 0 ? argv[0] : nullptr))
        return 1;

    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    QTranslator qtTexts;
    TApplication application;
    PrepareApplication(qtTexts);
    try {
        Application->CreateForm(Form1);
    } catch (...) {
        // Whatever building the window throws (a layout that does not fit
        // TForm1, a skin that cannot be read, anything else) ends here, in the
        // same error box as a failed handler, and not in std::terminate.
        std::fprintf(stderr, "torvelund: %s\n", qUtf8Printable(TApplication::CurrentExceptionMessage()));
        Application->HandleException();
        return 1;
    }
    return Application->Run();
}
