#pragma once

#include "Gb2312.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The window's conversions, in Qt's types, on the arithmetic and the table of
// Gb2312.h: 中 is 5448, stored as the bytes D6 D0.

// The marker shown in place of a code (NoCodeMarker, 无) as text.
inline constexpr QStringView NoZoneCode = QStringView(&NoCodeMarker, 1);

// The code text of one character given its code-page bytes (the first two are
// read), or NoZoneCode when they are not the bytes of a GB 2312 character.
QString CharToZoneCode(QByteArrayView bytes);

// The character stored at zone code / 100, position code % 100, decoded through
// the code page. Nothing checks the range: whatever the code page makes of the
// two bytes (zone + 160, position + 160, each modulo 256) is returned.
QString ZoneCodeToChar(quint16 code);

// The listing of a text: for every UTF-16 code unit, the unit, "(", its code
// text, ")", with nothing between the entries: 中国 gives 中(5448)国(2590).
// A unit has a code when it is a GB 2312 character in either of its forms
// (Gb2312Code); the code is the same that CharToZoneCode gives its bytes.
QString ZoneCodeListing(QStringView text);
