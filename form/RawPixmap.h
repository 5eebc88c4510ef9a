#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A picture kept in the program's resources as raw pixels: 8-bit RGBA, row by
// row from the top, no header, of the given size. Nothing decodes it, so no
// image-format plugin is loaded (Qt's own readers ask every plugin installed
// whether it reads a file) and no decompressor runs. Null when the resource
// is missing or not that size.
QPixmap RawPixmap(const QString &resource, QSize size);
