#pragma once

// zonecode --check: an audit of text for GB 2312, as a system that stores
// EUC-CN (GB 2312 and ASCII) would take it. Every character it could not
// store, and every sequence that is no character, is found with its line and
// column, in bounded memory, whatever the size of the input. Standard C++
// only.

#include "Cp936.h"
#include "Utf8.h"
#include "TextProblem.h"

#include <cstdint>
#include <functional>
#include <string_view>

// What the audit found, and where: the line from 1 and the column from 1, in
// code points (a sequence that is no character counts as one, as it is
// listed as one U+FFFD).
struct Finding
{
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    // A character GB 2312 lacks (0 for a problem), and its bytes in code
    // page 936, if it has any.
    char32_t character = 0;
    Cp936Sequence gbk;
    // A sequence that is no character; its place holds the line only.
    TextProblem problem;
};

// Whether EUC-CN can store a character: ASCII, and the 7,445 characters of GB
// 2312 in either form of 0104 and 0110.
bool FitsGb2312(char32_t character) noexcept;

// Reads UTF-8 fed in chunks of any size (from InputText) and hands on each
// finding in order.
class Gb2312Audit
{
public:
    using FindingHandler = std::function<void(const Finding &finding)>;

    explicit Gb2312Audit(FindingHandler onFinding);

    void feed(std::string_view utf8);
    // Ends the input: an incomplete sequence at the end is no character.
    void finish();

    // Findings, characters among them (the rest are sequences that are no
    // character), and lines with any finding.
    std::uint64_t findings() const noexcept { return m_findings; }
    std::uint64_t characters() const noexcept { return m_characters; }
    std::uint64_t lines() const noexcept { return m_lines; }

private:
    const unsigned char *scan(const unsigned char *p, const unsigned char *end, bool atEnd);
    void found(char32_t character);
    void invalid(const unsigned char *bytes, std::size_t length);
    void counted();

    FindingHandler m_onFinding;
    Utf8Carry m_carry;
    std::uint64_t m_line = 1;
    std::uint64_t m_column = 0; // code points of the line before the next one
    std::uint64_t m_findings = 0;
    std::uint64_t m_characters = 0;
    std::uint64_t m_lines = 0;
    std::uint64_t m_lastLine = 0; // the last line with a finding
};
