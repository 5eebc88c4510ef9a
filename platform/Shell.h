#pragma once

#include <QUrl>

// Hands a web address to the desktop's default browser (on Linux through
// xdg-open, never through a shell command line). Fire and forget: whether a
// browser came up is not reported.
void ShellOpen(const QUrl &url);
