#include "StandardStreams.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

// UTF-16 to UTF-8. A lone surrogate, which a Windows argument may hold, is
// written as the three bytes UTF-8 forbids, so zonecode names it as invalid.
std::string toUtf8(const wchar_t *text, std::size_t size)
{
    std::string utf8;
    utf8.reserve(size * 3);
    for (std::size_t i = 0; i < size; ++i) {
        char32_t c = static_cast<char16_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A console: the text goes through WriteConsoleW as UTF-16, whatever its code
// page. The UTF-8 arrives in buffered blocks that may cut a character; the
// cut bytes wait for the next block.
class Console
{
public:
    explicit Console(DWORD which)
        : m_handle(GetStdHandle(which))
    {
        DWORD mode = 0;
        m_isConsole = m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr && GetConsoleMode(m_handle, &mode);
    }

    bool isConsole() const noexcept { return m_isConsole; }

    int write(std::string_view bytes)
    {
        m_pending.append(bytes);
        std::wstring text;
        std::size_t i = 0;
        while (i < m_pending.size()) {
            const auto lead = static_cast<unsigned char>(m_pending[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (i + length > m_pending.size())
                break; // the rest of the character comes with the next block
            char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(m_pending[i + k]) & 0x3F);
            if (length == 1 && lead >= 0x80)
                c = 0xFFFD;
            if (c >= 0x10000) {
                text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                text += static_cast<wchar_t>(c);
            }
            i += length;
        }
        m_pending.erase(0, i);
        const wchar_t *p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = left < 16384 ? static_cast<DWORD>(left) : 16384;
            if (!WriteConsoleW(m_handle, p, chunk, &written, nullptr) || written == 0)
                return EIO;
            p += written;
            left -= written;
        }
        return 0;
    }

private:
    HANDLE m_handle;
    bool m_isConsole = false;
    std::string m_pending;
};

// The C runtime reports a pipe whose reader has gone as EINVAL; say what
// happened, as on POSIX.
int writeError()
{
    const DWORD error = GetLastError();
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ? EPIPE : errno;
}

int writeAll(int fd, std::string_view bytes)
{
    // A process started with the stream closed has no descriptor for it.
    if (fd < 0 || _get_osfhandle(fd) == -1)
        return EBADF;
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() < (1u << 30) ? static_cast<unsigned>(bytes.size()) : (1u << 30);
        SetLastError(0);
        const int written = _write(fd, bytes.data(), chunk);
        if (written <= 0)
            return written < 0 ? writeError() : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

Console &standardOutput()
{
    static Console console(STD_OUTPUT_HANDLE);
    return console;
}

Console &standardError()
{
    static Console console(STD_ERROR_HANDLE);
    return console;
}

} // namespace

std::vector<std::string> PrepareStandardStreams(int argc, char *argv[])
{
    // Bytes as they are: no CR LF translation, no end at a Ctrl+Z byte.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    // The arguments as Windows holds them, in UTF-16: argv is in the ANSI code
    // page, which loses what it cannot represent.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(toUtf8(wide[i], std::wcslen(wide[i])));
    LocalFree(wide);
    return arguments;
}

long ReadStandardInput(char *buffer, std::size_t size)
{
    // A console gives UTF-16; a file or a pipe gives the bytes.
    static const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    static const bool console = [] {
        DWORD mode = 0;
        return input != INVALID_HANDLE_VALUE && input != nullptr && GetConsoleMode(input, &mode);
    }();
    if (console) {
        static bool ended = false;
        wchar_t text[4096];
        DWORD got = 0;
        // Each UTF-16 unit gives at most three bytes.
        const DWORD room = static_cast<DWORD>(std::min<std::size_t>(size / 3, 4096));
        if (ended || !ReadConsoleW(input, text, room, &got, nullptr))
            return ended ? 0 : -EIO;
        // Ctrl+Z at the start of a line ends the input, as for other programs.
        if (got > 0 && text[0] == 0x1A) {
            ended = true;
            return 0;
        }
        const std::string utf8 = toUtf8(text, got);
        std::memcpy(buffer, utf8.data(), utf8.size());
        return static_cast<long>(utf8.size());
    }
    const int fd = _fileno(stdin);
    if (fd < 0 || _get_osfhandle(fd) == -1)
        return -EBADF;
    const int got = _read(fd, buffer, static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30)));
    if (got < 0 && GetLastError() == ERROR_BROKEN_PIPE)
        return 0; // the writer of a pipe has gone: its end
    return got < 0 ? -errno : got;
}

int WriteStandardOutput(std::string_view bytes)
{
    return standardOutput().isConsole() ? standardOutput().write(bytes) : writeAll(_fileno(stdout), bytes);
}

int WriteStandardError(std::string_view bytes)
{
    return standardError().isConsole() ? standardError().write(bytes) : writeAll(_fileno(stderr), bytes);
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}
