// Starts a program with a command line that Windows' UTF-16 may hold but no
// UTF-8 can carry (a lone surrogate): the command line's table of calls runs
// zonecode.exe through it under Wine, whose own command line comes from UTF-8.
//   runutf16 PROGRAM [ARGUMENT...]
// In each argument, \uXXXX stands for the UTF-16 unit XXXX. The arguments are
// quoted as CommandLineToArgvW reads them; the program shares the standard
// handles, and its exit status is this one's.

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The argument with each \uXXXX replaced by its unit.
std::wstring unescaped(const wchar_t *argument)
{
    std::wstring text;
    for (const wchar_t *p = argument; *p; ++p) {
        if (p[0] == L'\\' && p[1] == L'u' && std::wcslen(p) >= 6) {
            text += static_cast<wchar_t>(std::wcstoul(std::wstring(p + 2, 4).c_str(), nullptr, 16));
            p += 5;
        } else {
            text += *p;
        }
    }
    return text;
}

// Quoted for CommandLineToArgvW: backslashes doubled before a quote.
std::wstring quoted(const std::wstring &argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L'"';
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 2)
        return 2;
    std::wstring commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? L" " : L"") + quoted(i > 1 ? unescaped(argv[i]) : std::wstring(argv[i]));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
