#pragma once

// The bytes of an input (standard input, a file) as the UTF-8 text that the
// listing, the table, the audit and --reverse read. UTF-8 goes through as it
// is; code page 936 (GBK, on request) and UTF-16 (recognised by its
// byte-order mark) are converted, chunk by chunk, in bounded memory.
//
// A sequence that is no character of its encoding reaches the reader of the
// UTF-8 as one byte FF, which no UTF-8 holds, so that the reader finds it
// where it stands (its line and its column, as code points, are those of the
// input) and lists it as U+FFFD; original() then tells what it was and at
// which byte of the input, for the message. Standard C++ only.

#include "ZoneCodeStream.h"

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
};

// "UTF-8", "GBK", "UTF-16LE", "UTF-16BE".
std::string_view InputEncodingName(InputEncoding encoding) noexcept;

class InputText
{
public:
    // What a sequence that is no character becomes: the byte FF, for a reader
    // that reports it (Marked), or U+FFFD, for --reverse, whose reader only
    // sees that the line is no code (Replaced).
    enum class Invalid : unsigned char { Marked, Replaced };
    using Take = std::function<void(std::string_view utf8)>;

    // A byte-order mark at the very start decides the encoding, whatever was
    // asked: EF BB BF is UTF-8, FF FE UTF-16LE, FE FF UTF-16BE. It is not
    // handed on, but byte places count it.
    InputText(InputEncoding asked, Take take, Invalid invalid = Invalid::Marked);

    void feed(std::string_view bytes);
    // Ends the input: what a cut sequence left is no character.
    void finish();

    // The encoding the input is read in, once its start is known.
    InputEncoding encoding() const noexcept { return m_encoding; }
    // Whether a byte-order mark decided it.
    bool hasByteOrderMark() const noexcept { return m_markLength > 0; }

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
