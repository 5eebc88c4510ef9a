/*
 * Writes zones of the code table either as a printed ten-by-ten grid or as tab-separated rows, one
 * per cell, and parses the zone range that a --grid argument names. Both writers read each cell
 * from CodeTableCell and choose what to show from its state.
 */
#include "CodeGrid.h"

#include "CodeTable.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

#include <string>

namespace {

constexpr std::string_view FullWidthSpace = "\u3000";
constexpr std::string_view FullWidthDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Takes one or two decimal digits only, so signs, spaces and "016" fail; the value must then lie
// in 1..ZoneCount.
std::optional<int> zoneNumber(std::string_view text) noexcept
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int zone = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        zone = zone * 10 + (c - '0');
    }
    if (zone < 1 || zone > ZoneCount)
        return std::nullopt;
    return zone;
}

void writeCharacter(Output &out, char32_t character)
{
    // Four bytes is the longest UTF-8 character; the commit goes only up to the end that WriteUtf8
    // returns.
    out.commit(WriteUtf8(out.reserve(4), character));
}

} // namespace

std::optional<ZoneRange> ParseZoneRange(std::string_view text) noexcept
{
    // Without a dash, substr(0, npos) is the whole text and the last zone is the first. Example:
    // "16-55" gives 16 and 55; "16-", "-5" and "55-16" give nothing, and "1-2-3" fails because
    // "2-3" is not a number.
    const std::size_t dash = text.find('-');
    const std::optional<int> first = zoneNumber(text.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : zoneNumber(text.substr(dash + 1));
    if (!first || !last || *first > *last)
        return std::nullopt;
    return ZoneRange{*first, *last};
}

void WriteZoneGrid(Output &out, int zone)
{
    out.write(ZoneTitle(zone));
    out.endLine();
    // The two spaces stand above the tens label and its space on the rows below.
    out.write("  ");
    for (const std::string_view digit : FullWidthDigits)
        out.write(digit);
    out.endLine();
    for (int tens = 0; tens < 10; ++tens) {
        out.put(static_cast<char>('0' + tens));
        out.put(' ');
        for (int units = 0; units < 10; ++units) {
            // Positions run 0..99 to fill the grid; those outside 1..94 come out as full-width
            // spaces.
            const int position = tens * 10 + units;
            const Cell cell = CodeTableCell(zone, position);
            if (cell.state == CellState::Gb2312)
                writeCharacter(out, cell.codePageCharacter);
            else
                out.write(FullWidthSpace);
        }
        out.endLine();
    }
}

void WriteZoneTable(Output &out, int zone)
{
    for (int position = 1; position <= PositionCount; ++position) {
        const Cell cell = CodeTableCell(zone, position);
        std::string row = ZoneCodeText(zone, position) + '\t' + std::to_string(zone) + '\t' + std::to_string(position)
                          + '\t';
        // GB 2312's character as code page 936 writes it, or what code page
        // 936 alone puts in the cell; nothing in the others, whose code page
        // characters are private use.
        const char16_t character = cell.state == CellState::Gb2312    ? cell.codePageCharacter
                                   : cell.state == CellState::GbkOnly ? cell.character
                                                                      : char16_t(0);
        // A cell with no character still gets both tabs, so the columns line up.
        if (character != 0) {
            AppendUtf8(row, character);
            row += '\t' + CodePointText(character);
        } else {
            row += '\t';
        }
        row += '\t' + HexText(NationalCode(zone, position), 4) + '\t' + HexText(InternalCode(zone, position), 4) + '\t';
        switch (cell.state) {
        case CellState::Gb2312: row += cell.hasTwoForms() ? "two forms" : "GB 2312"; break;
        case CellState::GbkOnly: row += "GBK only"; break;
        case CellState::UserDefined: row += "user-defined"; break;
        case CellState::Empty: row += "empty"; break;
        }
        row += '\t';
        // Only two-form cells fill the last column, with the standard's form; every other row ends
        // on the tab.
        if (cell.hasTwoForms())
            AppendUtf8(row, cell.character);
        out.write(row);
        out.endLine();
    }
}
