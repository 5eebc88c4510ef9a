#pragma once

// zonecode's output in code page 936 (--output-encoding=gbk), for the tools of
// a Chinese Windows (type, more, findstr) that read the console's code page.
// The program writes UTF-8 throughout; this converts what goes to a stream
// on its way out. Standard C++ only.

#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Cp936Writer
{
public:
    // Writes all of the bytes, or returns the error number of the failure.
    using Sink = std::function<int(std::string_view bytes)>;

    explicit Cp936Writer(Sink sink);

    // Writes UTF-8 text, which may stop inside a character (the rest comes
    // next), as code page 936; a character the code page cannot hold is
    // written as '?' and counted. Returns what the sink returns.
    int write(std::string_view utf8);

    // Characters written as '?' so far.
    std::uint64_t unwritable() const noexcept { return m_unwritable; }

private:
    Sink m_sink;
    std::string m_bytes;
    Utf8Carry m_carry;
    std::uint64_t m_unwritable = 0;
};
