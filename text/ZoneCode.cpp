/*
 * Puts the GB 2312 arithmetic of Gb2312.h into Qt's types: two code-page bytes become a code text,
 * a code becomes its character decoded through the code page, and a whole text becomes its listing
 * of codes.
 */
#include "ZoneCode.h"

#include "CodePage.h"

QString CharToZoneCode(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return NoZoneCode.toString();
    // A zero code stands for bytes that are not a GB 2312 character.
    if (const std::uint16_t code = ZoneCodeOfBytes(static_cast<unsigned char>(bytes[0]),
                                                   static_cast<unsigned char>(bytes[1])))
        return QString::number(code);
    return NoZoneCode.toString();
}

QString ZoneCodeToChar(quint16 code)
{
    const std::array<unsigned char, 2> bytes = ZoneCodeBytes(code);
    return AnsiToText(QByteArrayView(bytes.data(), 2));
}

QString ZoneCodeListing(QStringView text)
{
    // An entry is at most the unit, two parentheses and four digits.
    QString listing(text.size() * 7, Qt::Uninitialized);
    // The buffer is filled through a raw pointer and cut back to what was written once the loop
    // ends.
    char16_t *out = reinterpret_cast<char16_t *>(listing.data());
    for (const QChar unit : text) {
        *out++ = unit.unicode();
        *out++ = u'(';
        if (const std::uint16_t code = Gb2312Code(unit.unicode()))
            out = WriteZoneCode(out, code);
        else
            *out++ = NoCodeMarker;
        *out++ = u')';
    }
    listing.truncate(out - reinterpret_cast<const char16_t *>(listing.constData()));
    return listing;
}
