#pragma once

// A message catalogue as gettext's msgfmt compiles it (a .mo file), read
// without gettext's runtime: where the system has none (Windows), zonecode
// reads its translations through this. Standard C++ only.
//
// The reader takes what msgfmt writes for a language of one or two plural
// forms: either byte order, the messages sorted as msgfmt sorts them (found
// by binary search; the hash table is not needed for that), translations in
// UTF-8, and the plural rule "nplurals=1; plural=0;" or "nplurals=2;
// plural=(n != 1);". Anything else (a cut or damaged file, another charset or
// plural rule) is refused whole, and the program speaks English.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MessageCatalogue
{
public:
    // Takes the bytes of a .mo file; false, with the catalogue left empty,
    // when they are not one this reader can use.
    bool load(std::string bytes);

    bool empty() const noexcept { return m_entries.empty(); }

    // The translation of a message, or nullptr when there is none.
    const char *find(std::string_view english) const;

    // The translation of a message with a plural ("%s finding", "%s
    // findings") for the number n, or nullptr when there is none.
    const char *findPlural(std::string_view singular, std::uint64_t n) const;

private:
    // Where a message's singular (up to its first NUL) and its translation
    // (every form, a NUL between them) lie in the bytes.
    struct Entry
    {
        std::uint32_t original = 0;
        std::uint32_t originalSize = 0;
        std::uint32_t translation = 0;
        std::uint32_t translationSize = 0;
        bool plural = false;
    };
    std::string_view originalOf(const Entry &entry) const;
    const Entry *entryOf(std::string_view english) const;

    std::string m_bytes;
    std::vector<Entry> m_entries; // sorted by original, the header left out
    bool m_twoForms = true;
};
