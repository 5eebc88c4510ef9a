#include "RawPixmap.h"

#include <QImage>
#include <QResource>

QPixmap RawPixmap(const QString &resource, QSize size)
{
    const QResource file(resource);
    // Stored uncompressed, this is the resource's own memory, not a copy.
    const QByteArray pixels = file.uncompressedData();
    if (!size.isValid() || pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                       size.width() * 4, QImage::Format_RGBA8888);
    return QPixmap::fromImage(image);
}
