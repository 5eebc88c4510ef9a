#pragma once

// The lines of codes that --reverse reads from standard input, in bounded
// memory. Standard C++ only.

#include "IntegerSyntax.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The longest line of codes that --reverse keeps: no code is nearly this
// long, but the window's syntax allows any number of leading spaces.
inline constexpr std::size_t LongestCodeLine = 1 << 20;

// The beginning of a line that --reverse keeps, to echo it: more than a
// message shows (EchoedCharacters).
inline constexpr std::size_t KeptOfACodeLine = 256;

// Standard input of --reverse cut into lines, one code each: each line
// without its "\n" or "\r\n", read as a number as it comes (IntegerScanner),
// so that a line need not be held whole. Of each line the first `kept` bytes
// are handed on. A line longer than `longest` bytes (the CR of a CR LF not
// counted) is handed on at once as too long, and the rest of it is skipped,
// so that memory stays bounded and even an endless line gets its answer.
class CodeLines
{
public:
    enum class End : unsigned char {
        Line, // a whole line (the last may lack its "\n")
        TooLong, // the beginning of a line past the limit
        Cut, // the last line, cut short where reading failed
    };
    struct Line
    {
        std::string_view text; // the line, or its first `kept` bytes
        const IntegerScanner &number; // all of it read as a number
        End end;
    };
    using Handler = std::function<void(const Line &line)>;

    explicit CodeLines(Handler handler, std::size_t longest = LongestCodeLine, std::size_t kept = KeptOfACodeLine);

    void feed(std::string_view chunk);
    // Ends the input, normally (complete) or where reading failed.
    void finish(bool complete);
    // Whether the rest of a line answered as too long is being skipped.
    bool skipping() const noexcept { return m_skipping; }

private:
    void take(std::string_view part);
    void handOn(End end);

    Handler m_handler;
    std::size_t m_longest;
    std::size_t m_kept;
    std::string m_line; // its first m_kept bytes
    std::size_t m_size = 0; // its bytes so far
    IntegerScanner m_number;
    bool m_heldCr = false; // a CR read last, which a LF would end the line with
    bool m_skipping = false; // the rest of a line already answered as too long
};
