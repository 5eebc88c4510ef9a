#pragma once

// What the modes of zonecode share of the program's streams: how they write,
// report and read, and the words every mode that reads says alike. Built
// into the program, as it reads files through StandardStreams.h.

#include "CodeLines.h"
#include "InputText.h"
#include "Messages.h"
#include "Output.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An input: standard input, or a file named on the command line.
struct Input
{
    int descriptor = 0; // 0: standard input
    std::string name; // as messages name it
};

inline const Input StandardInput{0, N_("standard input")};

// How messages name an input: standard input in the user's language, a file
// as it was typed.
std::string InputName(const Input &input);

// How a mode reaches the program's streams: the buffered standard output,
// "zonecode: <where>: <what>" on standard error, and the check that ends the
// program once a write has failed, for a mode that must stop early rather
// than at the end (one that reads an input of any length, or a reader that
// waits for each answer). usageError says what was misused and where help
// is, and returns the status of a usage error. decideOnFirstLine: standard
// input is read by someone, or something, that waits for the answer to each
// line, so an encoding its start decides is decided on its first line, not
// its first block.
struct ModeStreams
{
    Output &out;
    std::function<void(std::string_view where, std::string_view what)> report;
    std::function<void()> checkOutput;
    std::function<int(std::string_view what)> usageError;
    bool decideOnFirstLine = false;
};

// Names the first few problems or refusals of one kind, then counts the rest.
// A message is made only when it is written: next() says whether it will be.
class Refusals
{
public:
    static constexpr std::uint64_t Named = 5;

    // Counts one; true while it is one of those named.
    bool next() noexcept { return ++m_count <= Named; }
    std::uint64_t count() const noexcept { return m_count; }
    bool onlyCounted() const noexcept { return m_count > Named; }

    // "<where>: <count> <what> in all", when some were only counted: the
    // messages singular and plural hold %s for the count, then for detail
    // ("%s invalid %s sequences in all").
    void summarise(const ModeStreams &streams, std::string_view where, const char *singular, const char *plural,
                   std::string_view detail = {}) const;

private:
    std::uint64_t m_count = 0;
};

// Reads an input to its end, a chunk at a time. Returns false (after saying
// why) when reading fails.
bool ReadInput(const Input &input, const std::function<void(std::string_view chunk)> &take, const ModeStreams &streams);

// A line of standard input and where messages place it: "standard input,
// line 3".
using PlacedLine = std::function<void(const std::string &place, const CodeLines::Line &line)>;

// Reads the lines of standard input in its encoding, each handed to take
// (CodeLines::Line) as UTF-8, what is no character replaced by U+FFFD; of
// each line the first `kept` bytes. Returns false (after saying why) when
// reading fails.
bool ReadLines(InputEncoding encoding, const PlacedLine &take, const ModeStreams &streams,
               std::size_t kept = KeptOfACodeLine);

// Writes the header of a table; before reading begins, at once, so that a
// reader sees it even while input takes its time, and one that stops at once
// is noticed at once.
void WriteHeader(std::string_view header, bool beforeReading, const ModeStreams &streams);

// Refuses (saying so) to read the file that standard output is appending to.
bool Readable(const Input &input, const ModeStreams &streams);

// Sets up the reading of an input (named where in messages) whose encoding
// may be decided by its start: a reading other than UTF-8 is said once,
// before anything of it is written.
void PrepareInput(InputText &input, const std::string &where, bool standardInput, const ModeStreams &streams);

// For an input read as UTF-8 that held sequences that are no character: when
// it reads as GBK text, says how to read it.
void HintGbk(std::string_view where, const InputText &input, const ModeStreams &streams);

// "1 finding", "2 findings", in the user's language: singular and plural
// are the messages, with %s for the count ("%s finding", "%s findings").
std::string Counted(std::uint64_t count, const char *singular, const char *plural);
