// zonecode's words through glibc's gettext, from the catalogue installed
// beside the program: <bindir>/ZONECODE_LOCALE_DIR (../share/locale), where
// the build tree has it too, so that the built program runs as installed.

#include "Messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char *Domain = "zonecode";
bool bound = false;

// The folder of the running program, or "" when the system does not say.
std::string programFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/'));
}

} // namespace

void SetUpMessages()
{
    const std::string_view language = CatalogueLanguage([](const char *name) { return std::getenv(name); });
    if (language.empty())
        return;
    const std::string folder = programFolder();
    if (folder.empty())
        return;
    const std::string locales = folder + '/' + ZONECODE_LOCALE_DIR;
    if (::access((locales + '/' + std::string(language) + "/LC_MESSAGES/" + Domain + ".mo").c_str(), R_OK) != 0)
        return;
    // glibc's gettext translates nothing while the messages' locale is C:
    // LC_ALL=C (which CatalogueLanguage has already answered with English),
    // or a locale this system has not generated (LANG=zh_CN.UTF-8 without
    // zh_CN in `locale -a`), where setlocale fails. The C locale in UTF-8
    // lets it translate all the same.
    const char *const locale = std::setlocale(LC_MESSAGES, "");
    if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    // gettext reads LANGUAGE before the locale: the language chosen above,
    // and not gettext's own way from zh_SG or zh_TW to zh, which would miss
    // zh_CN's catalogue or find it for Traditional Chinese. The system's own
    // words (strerror's) follow it, from glibc's catalogue of that language
    // where the system has one.
    ::setenv("LANGUAGE", std::string(language).c_str(), 1);
    ::bindtextdomain(Domain, locales.c_str());
    // In UTF-8, whatever LC_CTYPE says: the program leaves it C (it reads
    // and writes its own encodings), where gettext would turn every hanzi
    // into '?'. glibc's own domain too, for strerror's words.
    ::bind_textdomain_codeset(Domain, "UTF-8");
    ::bind_textdomain_codeset("libc", "UTF-8");
    bound = true;
}

const char *Translated(const char *english)
{
    return bound ? ::dgettext(Domain, english) : english;
}

const char *TranslatedPlural(const char *singular, const char *plural, std::uint64_t n)
{
    if (bound)
        return ::dngettext(Domain, singular, plural, static_cast<unsigned long>(n));
    return n == 1 ? singular : plural;
}
