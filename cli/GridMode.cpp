/*
 * Parses every zone name before writing anything, so a bad name ends in a usage error with nothing
 * written. With no names, zones 1 to ZoneCount are used. Zones come out in the given order,
 * repeats included, either under one header as table rows or as grids.
 */
#include "GridMode.h"

#include "CodeGrid.h"
#include "CodeTable.h"
#include "EscapedText.h"

#include <cstdlib>
#include <optional>

int WriteGrid(bool table, const std::vector<std::string_view> &names, const ModeStreams &streams)
{
    Output &out = streams.out;
    std::vector<ZoneRange> ranges;
    for (const std::string_view name : names) {
        const std::optional<ZoneRange> range = ParseZoneRange(name);
        if (!range)
            return streams.usageError(
                Format(_("--grid: '%s' is not a zone (1 to 94, or a range such as 16-55)"), {EscapedText(name)}));
        ranges.push_back(*range);
    }
    if (ranges.empty())
        ranges.push_back({1, ZoneCount});
    if (table)
        out.write(GridTableHeader);
    bool first = true;
    for (const ZoneRange range : ranges) {
        for (int zone = range.first; zone <= range.last; ++zone) {
            if (table) {
                WriteZoneTable(out, zone);
            } else {
                // Grids are separated by an empty line, and none comes before the first.
                if (!first)
                    out.endLine();
                WriteZoneGrid(out, zone);
            }
            first = false;
        }
    }
    return EXIT_SUCCESS;
}
