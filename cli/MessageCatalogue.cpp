/*
 * Reads a gettext .mo catalogue held whole in memory and looks messages up in it. load checks the
 * header, both string tables, the order of the messages, and the header's charset and plural rule,
 * and only then keeps the bytes. Any failure leaves the catalogue empty. Entries hold offsets into
 * the kept bytes rather than views, so moving the string into m_bytes leaves them valid. find and
 * findPlural binary-search the entries by their singular original and return pointers into those
 * bytes, each ending at the NUL that load checked.
 */
#include "MessageCatalogue.h"

#include "Utf8.h"

#include <algorithm>

namespace {

constexpr std::uint32_t Magic = 0x950412DE;
// The fixed part: magic, revision, the number of messages, the offsets of
// the two tables, the hash table's size and offset.
constexpr std::size_t HeaderSize = 28;

// The header's field ("Plural-Forms"), or nothing: its lines are "Name: value".
std::string_view headerField(std::string_view header, std::string_view name)
{
    while (!header.empty()) {
        // A last line without an LF ends at the header's end, and the prefix removed is clamped
        // for the same reason.
        const std::size_t end = std::min(header.find('\n'), header.size());
        const std::string_view line = header.substr(0, end);
        // With name "Plural-Forms", the line "Plural-Forms: nplurals=1; plural=0;" gives "
        // nplurals=1; plural=0;", leading space kept.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':')
            return line.substr(name.size() + 1);
        header.remove_prefix(std::min(end + 1, header.size()));
    }
    return {};
}

std::string withoutSpaces(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\t')
            kept += c;
    return kept;
}

std::string lowerCase(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

bool isUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        if (sequence.kind != Utf8Sequence::Character)
            return false;
        p += sequence.length;
    }
    return true;
}

} // namespace

bool MessageCatalogue::load(std::string bytes)
{
    // Cleared first, so that a rejected file leaves no messages behind.
    m_bytes.clear();
    m_entries.clear();
    // Every offset and length in the file is a 32-bit word.
    if (bytes.size() < HeaderSize || bytes.size() > 0xFFFFFFFFu)
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto word = [data](std::uint64_t at, bool bigEndian) {
        const unsigned char *p = data + at;
        return bigEndian ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                         : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    };
    // The magic read big-endian decides the byte order of every later word; if neither order
    // matches, the file is no catalogue.
    const bool bigEndian = word(0, true) == Magic;
    if (!bigEndian && word(0, false) != Magic)
        return false;
    // Revision 1 adds strings that depend on the system (<PRIu64>), which
    // are left untranslated here; a later major revision is unknown.
    if (word(4, bigEndian) >> 16 > 1)
        return false;
    const std::uint64_t count = word(8, bigEndian);
    const std::uint64_t originals = word(12, bigEndian);
    const std::uint64_t translations = word(16, bigEndian);
    const std::uint64_t size = bytes.size();
    // The sums are 64-bit, so 8 * count cannot wrap. Both tables of count (length, offset) pairs
    // must lie inside the file before any of them is read.
    if (originals + 8 * count > size || translations + 8 * count > size)
        return false;

    // A string of the tables: its length, then where it starts; the byte
    // after it must be its NUL.
    const auto string = [&](std::uint64_t table, std::uint64_t index, std::uint32_t &at, std::uint32_t &length) {
        length = word(table + 8 * index, bigEndian);
        at = word(table + 8 * index + 4, bigEndian);
        // Requiring a NUL after each string lets find and findPlural return a pointer that reads
        // as a C string.
        return std::uint64_t(at) + length < size && data[at + length] == 0;
    };
    std::vector<Entry> entries;
    std::string_view header;
    std::string_view previous;
    for (std::uint64_t index = 0; index < count; ++index) {
        Entry entry;
        std::uint32_t originalLength = 0;
        if (!string(originals, index, entry.original, originalLength)
            || !string(translations, index, entry.translation, entry.translationSize))
            return false;
        const std::string_view original(bytes.data() + entry.original, originalLength);
        // A plural message's original is the singular, a NUL, then the plural; only the singular
        // is the key.
        const std::string_view singular = original.substr(0, original.find('\0'));
        entry.originalSize = static_cast<std::uint32_t>(singular.size());
        entry.plural = singular.size() < original.size();
        const std::string_view translation(bytes.data() + entry.translation, entry.translationSize);
        if (!isUtf8(translation))
            return false;
        // msgfmt sorts the messages, the header (the empty message) first:
        // without that order, none could be found.
        if (index > 0 && !(previous < singular))
            return false;
        previous = singular;
        if (singular.empty()) {
            header = translation;
            continue;
        }
        entries.push_back(entry);
    }

    // Only UTF-8, and only the plural rules of one form or of two (English's).
    const std::string_view contentType = headerField(header, "Content-Type");
    // lowerCase keeps the length, so the index found in the copy holds in contentType; 8 is the
    // length of "charset=". For example, "text/plain; charset=UTF-8" gives "UTF-8", which is
    // compared as "utf-8".
    const std::size_t charset = lowerCase(contentType).find("charset=");
    if (charset == std::string_view::npos)
        return false;
    const std::string_view name = contentType.substr(charset + 8);
    if (lowerCase(name.substr(0, name.find_first_of(" ;\t"))) != "utf-8")
        return false;
    std::string rule = withoutSpaces(headerField(header, "Plural-Forms"));
    // Spaces go and a final ';' is added, so "nplurals=2; plural=(n != 1)" compares as
    // "nplurals=2;plural=(n!=1);". A missing rule counts as two forms.
    if (!rule.empty() && rule.back() != ';')
        rule += ';';
    bool twoForms = true;
    if (rule == "nplurals=1;plural=0;")
        twoForms = false;
    else if (!rule.empty() && rule != "nplurals=2;plural=(n!=1);" && rule != "nplurals=2;plural=n!=1;")
        return false;

    m_bytes = std::move(bytes);
    m_entries = std::move(entries);
    m_twoForms = twoForms;
    return true;
}

std::string_view MessageCatalogue::originalOf(const Entry &entry) const
{
    return std::string_view(m_bytes).substr(entry.original, entry.originalSize);
}

const MessageCatalogue::Entry *MessageCatalogue::entryOf(std::string_view english) const
{
    const auto found = std::lower_bound(
        m_entries.begin(), m_entries.end(), english,
        [this](const Entry &entry, std::string_view key) { return originalOf(entry) < key; });
    if (found == m_entries.end() || originalOf(*found) != english)
        return nullptr;
    return &*found;
}

const char *MessageCatalogue::find(std::string_view english) const
{
    const Entry *entry = entryOf(english);
    // An empty translation is none (msgfmt leaves such messages out).
    if (!entry || m_bytes[entry->translation] == '\0')
        return nullptr;
    return m_bytes.data() + entry->translation;
}

const char *MessageCatalogue::findPlural(std::string_view singular, std::uint64_t n) const
{
    const Entry *entry = entryOf(singular);
    if (!entry || !entry->plural)
        return nullptr;
    std::string_view forms = std::string_view(m_bytes).substr(entry->translation, entry->translationSize);
    // With two forms, any n but 1 picks the second: n = 3 skips one NUL and returns the plural.
    // With one form, the first is always returned.
    for (std::uint64_t form = m_twoForms && n != 1 ? 1 : 0; form > 0; --form) {
        const std::size_t end = forms.find('\0');
        // forms stops before the final NUL, so asking for the second form of a translation that
        // holds one finds no NUL and gives null.
        if (end == std::string_view::npos)
            return nullptr;
        forms.remove_prefix(end + 1);
    }
    if (forms.empty() || forms.front() == '\0')
        return nullptr;
    return forms.data();
}
