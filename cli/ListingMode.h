#pragma once

// zonecode's listing and its table (-t): each character with its code, of
// the arguments or of standard input. This file owns the mode's words; the
// conversion is TextConverter.h, and zonecode.cpp parses the options and
// calls ListTexts once.

#include "InputText.h"
#include "ModeStreams.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the listing was asked: a table or a listing, how to read standard
// input, the text of --none and --four-digits.
struct ListingSettings
{
    bool table = false;
    InputEncoding inputEncoding = InputEncoding::Auto;
    std::optional<std::string> none;
    bool fourDigits = false;
};

// The listing or the table of the texts, each one line, or of standard input
// without any. Returns false when an input held a sequence that is no
// character, or reading failed.
bool ListTexts(const ListingSettings &settings, const std::vector<std::string_view> &texts, const ModeStreams &streams);
