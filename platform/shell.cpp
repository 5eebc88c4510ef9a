#include "shell.h"

#include <QDesktopServices>

void ShellOpen(QWidget *owner, const QUrl &url)
{
    // The owner only matters to platforms that parent the browser's prompt.
    Q_UNUSED(owner);
    QDesktopServices::openUrl(url);
}
