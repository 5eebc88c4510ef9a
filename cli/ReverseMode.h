#pragma once

// zonecode -r: the character of each code, of the arguments or of each line
// of standard input, one line or table row a code. This file owns the mode's
// words; zonecode.cpp parses the options and calls ReverseCodes once.

#include "InputText.h"
#include "ModeStreams.h"

#include <string_view>
#include <vector>

// The characters of the codes, or of the lines of standard input (read as
// encoding) without any; table: table rows, a refused code's with the code as
// typed. Returns false when a code was refused or reading failed.
bool ReverseCodes(bool table, InputEncoding encoding, const std::vector<std::string_view> &codes,
                  const ModeStreams &streams);
