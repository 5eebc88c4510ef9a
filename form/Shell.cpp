#include "Shell.h"

#include "Application.h"
#include "PlatformTexts.h"

#include <QDesktopServices>

namespace {

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

void ShellOpen(const QUrl &url)
{
    const UrlOpener &opener = urlOpener();
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (opened)
        return;
    // The address in full, as a browser's address bar takes it, on a line of
    // its own so that a triple click selects exactly it.
    const QString message = PlatformTexts::UrlNotOpened + u"\n\n" + url.toString(QUrl::FullyEncoded);
    if (Application)
        Application->ShowMessage(message);
    else
        qWarning("%s", qUtf8Printable(message));
}

void SetUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
