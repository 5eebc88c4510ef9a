#pragma once

// zonecode -e: the explanation of each character or code (Explanation.h), of
// the arguments or of each line of standard input, in turn. This file owns
// the mode's words; zonecode.cpp parses the options and calls ExplainQueries
// once.

#include "InputText.h"
#include "ModeStreams.h"

#include <string_view>
#include <vector>

// A block for each query, or for each line of standard input (read as
// encoding) without any. Returns false when a query was refused or reading
// failed.
bool ExplainQueries(InputEncoding encoding, const std::vector<std::string_view> &queries, const ModeStreams &streams);
