#pragma once

// UTF-8 handed on a sequence at a time, for --font. Standard C++ only.

#include "Utf8.h"

#include <functional>
#include <string_view>

// UTF-8 fed in chunks of any size, handed on a sequence at a time with its
// bytes (a character, or an ill-formed sequence: Invalid, or Cut at the
// end), for --font, which looks up characters one by one and needs no line.
class CodePoints
{
public:
    using Handler = std::function<void(const Utf8Sequence &sequence, const unsigned char *bytes)>;

    explicit CodePoints(Handler handler);

    void feed(std::string_view chunk);
    // Ends the input: an incomplete sequence at the end is handed on as Cut.
    void finish();

private:
    const unsigned char *convert(const unsigned char *p, const unsigned char *end, bool atEnd);

    Handler m_handler;
    Utf8Carry m_carry;
};
