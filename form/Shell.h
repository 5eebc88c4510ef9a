#pragma once

#include <QUrl>

#include <functional>

// Hands a web address to the desktop's default browser (on Linux through
// xdg-open, never through a shell command line). Whether a browser came up is
// not reported, but when the desktop cannot open the address at all (no
// browser, nothing that handles http), a message box says so and shows the
// address for the user to copy: a failure is never silent.
void ShellOpen(const QUrl &url);

// Stands in for the desktop while set: gets every address ShellOpen hands out
// and answers whether it was opened; tests make the desktop fail through it.
// Empty restores the desktop (QDesktopServices::openUrl).
using UrlOpener = std::function<bool(const QUrl &)>;
void SetUrlOpener(UrlOpener opener);
