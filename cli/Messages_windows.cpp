// zonecode's words on Windows, which has no gettext: the catalogue msgfmt
// compiled, read by MessageCatalogue from <program's folder>\ZONECODE_LOCALE_DIR
// (locale\zh_CN\LC_MESSAGES\zonecode.mo beside zonecode.exe). The language is
// the user's interface language unless LANGUAGE, LC_ALL, LC_MESSAGES or LANG
// say otherwise, as they do for gettext's own runtime on Windows.

#include "Messages.h"

#include "MessageCatalogue.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

MessageCatalogue catalogue;

// A catalogue is a few tens of kilobytes; a file far larger is none.
constexpr DWORD LargestCatalogue = 4 << 20;

// The folder of the running program, with its last backslash, or "".
std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.rfind(L'\\') + 1);
}

// The bytes of a file, or "" when it cannot be read whole.
std::string fileBytes(const std::wstring &name)
{
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= LargestCatalogue) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD done = 0;
        for (DWORD got = 0; done < bytes.size(); done += got) {
            if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr)
                || got == 0)
                break;
        }
        if (done != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

} // namespace

void SetUpMessages()
{
    const std::string_view language = CatalogueLanguage([](const char *name) { return std::getenv(name); },
                                                        WindowsLanguageName(GetUserDefaultUILanguage()));
    if (language.empty())
        return;
    const std::wstring folder = programFolder();
    if (folder.empty())
        return;
    std::string relative = ZONECODE_LOCALE_DIR;
    relative.append("\\").append(language).append("\\LC_MESSAGES\\zonecode.mo");
    // The names are ASCII.
    catalogue.load(fileBytes(folder + std::wstring(relative.begin(), relative.end())));
}

const char *Translated(const char *english)
{
    const char *const translation = catalogue.find(english);
    return translation ? translation : english;
}

const char *TranslatedPlural(const char *singular, const char *plural, std::uint64_t n)
{
    if (const char *const translation = catalogue.findPlural(singular, n))
        return translation;
    return n == 1 ? singular : plural;
}
