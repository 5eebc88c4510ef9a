/*
 * Hands the address to Qt's desktop URL handler, ignoring openUrl's result.
 */
#include "Shell.h"

#include <QDesktopServices>

void ShellOpen(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
