#pragma once

#include <QPixmap>
#include <QString>

// A PNG image read as PNG outright. Qt's usual readers (QIcon::addFile,
// QPixmap(path)) first ask every image-format plugin installed whether it
// reads the file, which loads them all; this one loads none. Null when the
// file cannot be read.
QPixmap PngPixmap(const QString &path);
