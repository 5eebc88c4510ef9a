#pragma once

// Text from outside (a code as typed, an option, a file name, a character
// found in a file) as zonecode echoes it in a message or a report: it must
// neither hide itself nor change how the rest of the line looks, nor make the
// quotes around it ambiguous, and a long text must not make a long message.
// Standard C++ only.

#include "Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

// How many characters of a text a message echoes before it cuts it with "…".
inline constexpr std::size_t EchoedCharacters = 40;

// Whether a character past ASCII is written escaped: the controls, the format
// characters (the bidirectional overrides among them), every space but
// U+0020, the line and paragraph separators, what fonts draw as nothing
// (U+200B, U+FEFF, the variation selectors), the noncharacters and the
// surrogates. The list is generated from the Unicode Character Database by
// cli/make-escaped-characters.
bool IsEscapedCharacter(char32_t c) noexcept;

// The text, safe to print: valid UTF-8 as it is, but a backslash as \\, the
// quotes as \' and \", tab, CR and LF as \t, \r, \n, the other ASCII controls
// and every byte of an ill-formed sequence as \xNN, and each character that
// IsEscapedCharacter as \uXXXX (\U00XXXXXX past U+FFFF). After `limit`
// characters (an ill-formed byte counts as one) the rest is left out and "…"
// written instead. rule: Utf8Rule::Surrogates for the text of Windows'
// arguments, so that a lone surrogate shows as \uD800.
std::string EscapedText(std::string_view text, std::size_t limit = EchoedCharacters, Utf8Rule rule = Utf8Rule::Strict);

// A file name as messages and reports print it: as typed (c:\t\names.txt
// keeps its backslashes), unless it holds what EscapedText escapes other
// than the backslash and the quotes (a control character, a bidirectional
// or invisible one, an ill-formed sequence). Then the whole name is quoted
// as coreutils quotes it, for a shell to read back: the rest in '...', and
// those in $'...', with \n, \t, \r and the like, or octal bytes:
// 'a'$'\n''b', 'x'$'\342\200\256''y'.
std::string QuotedName(std::string_view name, Utf8Rule rule = Utf8Rule::Strict);
