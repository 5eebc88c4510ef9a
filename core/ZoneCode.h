#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// GB 2312 places every character in a zone (1..94) and a position (1..94) and
// stores it as the bytes zone + 160 and position + 160 (0xA1..0xFE each). Its
// zone-position code is zone * 100 + position, written in decimal: 中 is 5448,
// 啊 is 1601, 、 is 102.

// Shown in place of a code for a character that has none: one whose code-page
// form is not two bytes in 0xA1..0xFE (ASCII, GBK-only characters such as 镕,
// anything the code page replaces by '?'). A number there would be negative,
// or worse, the code of another character.
inline constexpr QStringView NoZoneCode = u"无";

// The code text of one character given its code-page bytes (the first two are
// read), or NoZoneCode when those bytes are not a GB 2312-shaped pair.
QString CharToZoneCode(QByteArrayView bytes);

// The character stored at zone code / 100, position code % 100, decoded through
// the code page. Nothing checks the range: whatever the code page makes of the
// two bytes (zone + 160, position + 160, each modulo 256) is returned.
QString ZoneCodeToChar(quint16 code);

// The listing of a text: for every UTF-16 code unit, the unit, "(", its code
// text, ")", with nothing between the entries: 中国 gives 中(5448)国(2590).
QString ZoneCodeListing(QStringView text);
