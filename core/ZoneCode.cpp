#include "ZoneCode.h"

#include "codepage.h"

namespace {

constexpr int Offset = 160;

constexpr bool isGridByte(unsigned char byte) noexcept
{
    return byte >= 0xA1 && byte <= 0xFE;
}

void appendCode(QString &out, QByteArrayView bytes)
{
    if (bytes.size() < 2 || !isGridByte(static_cast<unsigned char>(bytes[0]))
        || !isGridByte(static_cast<unsigned char>(bytes[1]))) {
        out += NoZoneCode;
        return;
    }
    const int zone = static_cast<unsigned char>(bytes[0]) - Offset;
    const int position = static_cast<unsigned char>(bytes[1]) - Offset;
    out += QString::number(zone * 100 + position);
}

} // namespace

QString CharToZoneCode(QByteArrayView bytes)
{
    QString code;
    appendCode(code, bytes);
    return code;
}

QString ZoneCodeToChar(quint16 code)
{
    const char bytes[2] = {
        static_cast<char>((code / 100 + Offset) % 256),
        static_cast<char>((code % 100 + Offset) % 256),
    };
    return AnsiToText(QByteArrayView(bytes, 2));
}

QString ZoneCodeListing(QStringView text)
{
    QString listing;
    // An entry is at most one unit, two parentheses and four digits.
    listing.reserve(text.size() * 7);
    for (const QChar unit : text) {
        listing += unit;
        listing += u'(';
        appendCode(listing, AnsiChar(unit.unicode()).bytes());
        listing += u')';
    }
    return listing;
}
