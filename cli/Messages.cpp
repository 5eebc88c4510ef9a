/*
 * Picks the catalogue's language from the environment and fills placeholders in messages.
 * CatalogueLanguage reads the locale variables, lets LANGUAGE's list go first, and maps each name
 * through catalogueOf to English, Simplified Chinese or nothing. WindowsLanguageName turns a
 * Windows language identifier into a name that same mapping reads. Format works apart from any
 * catalogue: it runs through a message once, copying bytes and putting values in place of %s and
 * %N$s.
 */
#include "Messages.h"

#include <algorithm>
#include <optional>

namespace {

enum class Catalogue : unsigned char { English, SimplifiedChinese };

std::string lowerCase(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// What a language of LANGUAGE or a locale name ("zh_CN.UTF-8", "zh-Hant",
// "en_GB@euro") has: English, the catalogue, or nothing (gettext goes on to
// the next).
std::optional<Catalogue> catalogueOf(std::string_view name)
{
    // Only the part before any codeset or modifier counts, and it is lowercased: "zh_CN.UTF-8"
    // gives "zh_cn", and "en_GB@euro" gives "en_gb".
    const std::string base = lowerCase(name.substr(0, name.find_first_of(".@")));
    if (base == "c" || base == "posix")
        return Catalogue::English;
    // Language and region split at the first '_' or '-': "zh_cn" gives "zh" and "cn". A bare "zh"
    // leaves rest empty, which counts as Simplified.
    const std::size_t cut = base.find_first_of("_-");
    const std::string_view language = std::string_view(base).substr(0, cut);
    const std::string_view rest = cut == std::string::npos ? std::string_view()
                                                           : std::string_view(base).substr(cut + 1);
    if (language == "en")
        return Catalogue::English;
    if (language != "zh")
        return std::nullopt;
    // A Traditional region or script gives nothing rather than English, so a list such as
    // "zh_TW:zh_CN" goes on to zh_CN.
    for (const std::string_view traditional : {"tw", "hk", "mo", "hant"})
        if (rest.starts_with(traditional))
            return std::nullopt;
    return Catalogue::SimplifiedChinese;
}

} // namespace

std::string Format(std::string_view message, std::initializer_list<std::string_view> values)
{
    std::string text;
    std::size_t next = 0;
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (message[at] != '%') {
            text += message[at];
            continue;
        }
        const std::string_view rest = message.substr(at + 1);
        if (rest.starts_with('%')) {
            text += '%';
            ++at;
            continue;
        }
        // A bare %s takes the next value in order; a numbered one does not advance that count.
        std::size_t index = next;
        std::size_t length = 0; // of what follows the %
        if (rest.starts_with('s')) {
            ++next;
            length = 1;
        } else {
            const std::size_t digits = rest.find_first_not_of("0123456789");
            // Only one or two digits followed by "$s" make a placeholder. Otherwise the % is
            // copied and the bytes after it are read as plain text.
            if (digits == 0 || digits == std::string_view::npos || digits > 2
                || !rest.substr(digits).starts_with("$s")) {
                text += '%';
                continue;
            }
            // Numbers count from 1: "%2$s" takes values[1].
            index = std::stoul(std::string(rest.substr(0, digits))) - 1;
            length = digits + 2;
        }
        // A placeholder with no value is dropped, though it is still skipped over.
        if (index < values.size())
            text += values.begin()[index];
        at += length;
    }
    return text;
}

std::string_view CatalogueLanguage(const std::function<const char *(const char *)> &environment,
                                   std::string_view systemLanguage)
{
    const auto value = [&](const char *name) {
        const char *set = environment(name);
        return set ? std::string_view(set) : std::string_view();
    };
    std::string_view locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty())
            break;
    }
    if (locale.empty())
        locale = systemLanguage;
    // gettext leaves LANGUAGE alone in the C locale, whose output POSIX fixes.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::optional<Catalogue> chosen;
    for (std::string_view list = value("LANGUAGE"); !chosen && !list.empty();) {
        // The last entry has no ':', so end becomes the list's size and remove_prefix empties the
        // list.
        const std::size_t end = std::min(list.find(':'), list.size());
        chosen = catalogueOf(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    if (!chosen)
        chosen = catalogueOf(locale);
    return chosen == Catalogue::SimplifiedChinese ? "zh_CN" : "";
}

std::string_view WindowsLanguageName(unsigned short languageId) noexcept
{
    // The primary language in the low ten bits, the region above them.
    constexpr unsigned short Chinese = 0x04;
    if ((languageId & 0x3FF) != Chinese)
        return "en";
    switch (languageId >> 10) {
    case 0x00: // zh-Hans, neutral
    case 0x02: // China
    case 0x04: // Singapore
        return "zh_CN";
    default: // Taiwan, Hong Kong, Macao, zh-Hant
        return "zh_TW";
    }
}
