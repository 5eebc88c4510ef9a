#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// GB 2312 places every character in a zone (1..94) and a position (1..94) and
// stores it as the bytes zone + 160 and position + 160 (0xA1..0xFE each). Its
// zone-position code is zone * 100 + position, written in decimal: 中 is 5448,
// 啊 is 1601, 、 is 102.

// Shown in place of a code for a character that is not one of the 7,445 of GB
// 2312: ASCII, the GBK additions inside the grid (ɑ, ⅰ) and outside it (镕),
// the user-defined cells, anything the code page replaces by '?'. A number
// there would be negative, a GBK position, or the code of another character.
inline constexpr QStringView NoZoneCode = u"无";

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
