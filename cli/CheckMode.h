#pragma once

// zonecode --check: every character of the files (or of standard input) that
// EUC-CN (GB 2312 and ASCII) cannot store, one line or table row each, and a
// summary on standard error. This file owns the mode's words; the audit
// itself is Audit.h, and zonecode.cpp parses the options and calls
// CheckInputs once.

#include "InputText.h"
#include "ModeStreams.h"

#include <string_view>
#include <vector>

// What --check was asked: a table or lines, and how to read the inputs.
struct CheckSettings
{
    bool table = false;
    InputEncoding inputEncoding = InputEncoding::Auto;
};

// Audits the files named ("-": standard input; none: standard input).
// Returns true only when everything was read and fits GB 2312.
bool CheckInputs(const CheckSettings &settings, const std::vector<std::string_view> &names, const ModeStreams &streams);
