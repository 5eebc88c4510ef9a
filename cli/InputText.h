#pragma once

// The bytes of an input (standard input, a file) as the UTF-8 text that the
// listing, the table, the audit and --reverse read. UTF-8 goes through as it
// is; code page 936 (GBK) and UTF-16 are converted, chunk by chunk, in
// bounded memory. Which of them an input is, a byte-order mark says, else the
// option asked, else (Auto) its first block: see GuessEncoding.
//
// A sequence that is no character of its encoding reaches the reader of the
// UTF-8 as one byte FF, which no UTF-8 holds, so that the reader finds it
// where it stands (its line and its column, as code points, are those of the
// input) and lists it as U+FFFD; original() then tells what it was and at
// which byte of the input, for the message. Standard C++ only.

#include "TextProblem.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

enum class InputEncoding : unsigned char {
    Utf8,
    Gbk, // code page 936, as Windows in Chinese writes "ANSI" text
    Utf16LE,
    Utf16BE,
    Auto, // decided by the first block of the input (GuessEncoding)
};

// "UTF-8", "GBK", "UTF-16LE", "UTF-16BE", "auto".
std::string_view InputEncodingName(InputEncoding encoding) noexcept;

// The encoding of an input without a byte-order mark, from its first block
// (head; ended: the input ends with it, so nothing it cuts goes on):
//   - UTF-8 when the block is UTF-8 without a NUL (ASCII included);
//   - else GBK when it is ASCII and at least one well-formed two-byte
//     character of code page 936, with no byte that is invalid on its own
//     (80 or FF alone, a lead byte without its trail, a character in the
//     Private Use Area, which no text holds);
//   - else UTF-16LE or UTF-16BE when the block holds a NUL byte, more of its
//     NULs are the high byte of a code unit in that order than the low one,
//     and it reads in that order without a lone surrogate or U+0000: text
//     has no NUL of its own, and a line end or ASCII in UTF-16 has one;
//   - else UTF-8, read strictly: what is no UTF-8 is reported.
// The same bytes always give the same answer, however they arrived.
InputEncoding GuessEncoding(std::string_view head, bool ended) noexcept;

// How much of an input GuessEncoding sees: this many bytes, or less where
// the input ends, or up to its first line end (InputText::decideOnFirstLine).
constexpr std::size_t GuessedBlock = 4096;

class InputText
{
public:
    // What a sequence that is no character becomes: the byte FF, for a reader
    // that reports it (Marked), or U+FFFD, for --reverse, whose reader only
    // sees that the line is no code (Replaced).
    enum class Invalid : unsigned char { Marked, Replaced };
    using Take = std::function<void(std::string_view utf8)>;

    // Called once, when an Auto input's encoding is decided, before any of
    // its text is handed on.
    using Decided = std::function<void(InputEncoding encoding)>;

    // A byte-order mark at the very start decides the encoding, whatever was
    // asked: EF BB BF is UTF-8, FF FE UTF-16LE, FE FF UTF-16BE. It is not
    // handed on, but byte places count it. Without one, Auto holds the first
    // GuessedBlock bytes back and decides on them (GuessEncoding).
    InputText(InputEncoding asked, Take take, Invalid invalid = Invalid::Marked);

    // Auto decides on the first line (up to its LF, or GuessedBlock bytes)
    // instead of the first block: for someone who types a line and waits for
    // its answer. Before the first feed.
    void decideOnFirstLine() noexcept { m_firstLine = true; }
    void onDecided(Decided decided) { m_decided = std::move(decided); }

    void feed(std::string_view bytes);
    // Ends the input: what a cut sequence left is no character.
    void finish();

    // The encoding the input is read in, once its start is known (Auto
    // until then).
    InputEncoding encoding() const noexcept { return m_encoding; }
    // Whether a byte-order mark decided it.
    bool hasByteOrderMark() const noexcept { return m_markLength > 0; }
    // Whether Auto read the first block as something other than UTF-8.
    bool guessed() const noexcept { return m_guessed; }

    // The problem the reader of the UTF-8 found (in order, one call each), as
    // it was in the input: its bytes and its byte place there.
    TextProblem original(const TextProblem &found);

    // Whether the bytes read so far are text in code page 936 (no byte that
    // does not fit, no character in the Private Use Area): the hint for UTF-8
    // input that is not UTF-8.
    bool readsAsGbk() const noexcept { return m_readsAsGbk && !m_gbkLead; }

private:
    struct Problem
    {
        TextProblem::Kind kind;
        TextPlace place;
        unsigned char bytes[2];
        std::uint8_t size;
        char16_t unit;
    };

    void start(std::string_view &bytes);
    bool gather(std::string_view &bytes);
    void decide(bool ended);
    void pass(std::string_view bytes);
    void scanGbk(const unsigned char *p, const unsigned char *end) noexcept;
    void convertGbk(const unsigned char *p, const unsigned char *end, bool atEnd);
    void convertUtf16(const unsigned char *p, const unsigned char *end, bool atEnd);
    void character(char32_t character, std::size_t bytes);
    void invalid(TextProblem::Kind kind, const unsigned char *bytes, std::size_t size, char16_t unit = 0);
    void handOn();

    InputEncoding m_encoding;
    Take m_take;
    Invalid m_invalid;
    bool m_atStart = true;
    bool m_firstLine = false;
    bool m_guessed = false;
    std::string m_head; // Auto's first block, held until it is decided
    Decided m_decided;
    std::size_t m_markLength = 0; // the byte-order mark's, counted in line 1
    // Bytes cut by the end of a chunk: the start while it may be a mark, a
    // lead byte, a UTF-16 unit or a high surrogate's pair.
    unsigned char m_carry[4] = {};
    std::size_t m_carried = 0;
    // Where the converter is in the input.
    std::uint64_t m_line = 1;
    std::uint64_t m_lineOffset = 0;
    std::string m_utf8; // converted, waiting to be handed on
    std::deque<Problem> m_problems; // marked, not yet found by the reader
    Problem m_found{};
    bool m_readsAsGbk = true;
    bool m_gbkLead = false;
    unsigned char m_gbkLeadByte = 0;
};
