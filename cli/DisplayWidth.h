#pragma once

// How many columns of a terminal a line of zonecode's own text takes: its
// help, its usage line and its prompt must fit a console of 80 columns in
// every language it speaks. Standard C++ only.

#include <cstddef>
#include <string_view>

// Whether a terminal gives the character two columns: East Asian Wide or
// Fullwidth (hanzi, the fullwidth forms, 、，：). The list is generated from
// the Unicode Character Database by cli/make-wide-characters.
bool IsWideCharacter(char32_t c) noexcept;

// The columns of a line of UTF-8 text: two for each wide character, one for
// any other character and for an ill-formed sequence (shown as one U+FFFD). The East Asian Ambiguous (–, →, ×) count
// one, as terminals outside a CJK code page draw them.
std::size_t DisplayWidth(std::string_view utf8) noexcept;
