#pragma once

#include <QtGlobal>

// Which characters GB 2312 holds, and where.
//
// The membership comes from a table generated from glibc's GB2312 charmap
// (core/make-gb2312-table), not from code page 936: 936 is GBK, which fills 33
// empty cells of the 94 x 94 grid with its own additions (ɑ at 0827, ⅰ at 0201)
// and maps the grid's user-defined rows to the Private Use Area. A code shown
// for one of those would be a GBK position that no GB 2312 table has.

// The character at zone, position (1..94 each) in the standard's own form, or
// 0 when the cell is empty or out of range.
char16_t Gb2312Character(int zone, int position) noexcept;

// The zone-position code (zone * 100 + position, 101..9494) of a GB 2312
// character, or 0 for anything else. Both forms in use are recognised: the
// standard's and code page 936's (0104 is U+30FB or U+00B7, 0110 is U+2015 or
// U+2014); every other character has one form.
quint16 Gb2312Code(char32_t character) noexcept;
