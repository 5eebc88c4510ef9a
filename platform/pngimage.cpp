/*
 * Decodes the file as PNG only; a failed read yields a null pixmap.
 */
#include "pngimage.h"

#include <QImageReader>

QPixmap PngPixmap(const QString &path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
