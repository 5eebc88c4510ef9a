/*
 * Opens the address with the desktop's handler; openUrl's result is ignored.
 */
#include "shell.h"

#include <QDesktopServices>

void ShellOpen(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
