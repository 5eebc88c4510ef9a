/*
 * Cuts the bytes at the first zero byte; if nothing is left, it returns empty without calling the
 * backend.
 */
#include "CodePage.h"

QString AnsiToText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes = bytes.first(end);
    if (bytes.isEmpty())
        return {};
    return CodePageBackend::Decode(bytes);
}
