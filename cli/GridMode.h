#pragma once

// zonecode -g: the code table, zone by zone, as printed tables show it or as
// a table of cells (CodeGrid.h). This file owns the mode's words; zonecode.cpp
// parses the options and calls WriteGrid once.

#include "ModeStreams.h"

#include <string_view>
#include <vector>

// The zones named (all of them without a name), as grids or, with table, as
// a table of cells. Returns the exit status: a name that is no zone or range
// is a usage error, and nothing is written then.
int WriteGrid(bool table, const std::vector<std::string_view> &names, const ModeStreams &streams);
