#pragma once

// zonecode --grid: the code table as printed tables show it, zone after zone,
// or as a table of cells (-t). Built on core/'s grid (CodeTable.h), the same
// cells, states and zone titles the window's table page shows. Standard C++
// only.

#include "Output.h"

#include <optional>
#include <string_view>

// The zones a --grid argument names, first and last: "16" or "16-55", each
// 1..94, the first not after the last. Nothing for anything else.
struct ZoneRange
{
    int first = 0;
    int last = 0;
};
std::optional<ZoneRange> ParseZoneRange(std::string_view text) noexcept;

// Writes a zone as a printed table: its title ("16 区 一级汉字 啊–剥"), a line
// of the units digits, then ten rows of ten full-width cells, each row
// labelled by the tens digit of its positions. A cell holds its GB 2312
// character in code page 936's form (· at 0104, — at 0110) or a full-width
// space; so do the positions 00 and 95..99, which no zone has.
void WriteZoneGrid(Output &out, int zone);

// The columns of --grid --table, one row per cell.
inline constexpr std::string_view GridTableHeader = "区位码\t区\t位\t字符\t码位\t国标码\t机内码\t状态\t另一形式\n";

// Writes the rows of a zone's 94 cells: the 区位码 (4 digits), the zone and
// the position, the character (GB 2312's in code page 936's form, or the
// character code page 936 alone puts in the cell) and its code point, the
// 国标码 and the 机内码 (hexadecimal, as -t writes them), the state ("GB
// 2312", "GBK only", "empty", "user-defined", "two forms") and, for the two
// cells with two forms, the standard's form.
void WriteZoneTable(Output &out, int zone);
