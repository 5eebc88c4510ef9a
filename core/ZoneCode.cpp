#include "ZoneCode.h"

#include "Gb2312.h"
#include "codepage.h"

namespace {

constexpr int Offset = 160;

// Writes the decimal digits of code (1..9999) at out; returns the end.
QChar *writeCode(QChar *out, unsigned code) noexcept
{
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + code % 10);
        code /= 10;
    } while (code != 0);
    while (count > 0)
        *out++ = QChar(digits[--count]);
    return out;
}

} // namespace

QString CharToZoneCode(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return NoZoneCode.toString();
    const int zone = static_cast<unsigned char>(bytes[0]) - Offset;
    const int position = static_cast<unsigned char>(bytes[1]) - Offset;
    // Only a cell that holds a GB 2312 character has a code; any other pair of
    // bytes would give a number that belongs to no character, or to another.
    if (Gb2312Character(zone, position) == 0)
        return NoZoneCode.toString();
    return QString::number(zone * 100 + position);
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
    // An entry is at most the unit, two parentheses and four digits.
    QString listing(text.size() * 7, Qt::Uninitialized);
    QChar *out = listing.data();
    for (const QChar unit : text) {
        *out++ = unit;
        *out++ = u'(';
        if (const quint16 code = Gb2312Code(unit.unicode()))
            out = writeCode(out, code);
        else
            *out++ = NoZoneCode.front();
        *out++ = u')';
    }
    listing.truncate(out - listing.constData());
    return listing;
}
