#include "StandardStreams.h"

#include "Messages.h"
#include "Utf8.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace {

// UTF-16 as Windows hands it over (arguments, a console's input) to UTF-8.
// UTF-16 text may hold a surrogate without its partner, which no Unicode
// encoding can carry: it is written in UTF-8's three-byte form for surrogates
// (Utf16ToUtf8), which strict UTF-8 refuses, and zonecode reads such text by
// Utf8Rule::Surrogates, so that it lists the unit as one U+FFFD and names it
// (U+D800) instead of three bad bytes. Replacing it by U+FFFD here would hide
// what was wrong; dropping it would shift the rest.
std::string toUtf8(const wchar_t *text, std::size_t size)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text), size));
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
        std::u16string text;
        const auto *const begin = reinterpret_cast<const unsigned char *>(m_pending.data());
        const auto *const end = begin + m_pending.size();
        const unsigned char *at = begin;
        while (at != end) {
            const Utf8Sequence sequence = ReadUtf8(at, end);
            if (sequence.kind == Utf8Sequence::Cut)
                break; // the rest of the character comes with the next block
            AppendUtf16(text, sequence.kind == Utf8Sequence::Character ? sequence.character : 0xFFFD);
            at += sequence.length;
        }
        m_pending.erase(0, static_cast<std::size_t>(at - begin));
        const auto *p = reinterpret_cast<const wchar_t *>(text.data());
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

bool isPipeGone(DWORD error)
{
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

// Windows' own tools end every line with CR LF: each LF written to a pipe or
// a file that no CR comes before gets one (a CR LF the input had stays as it
// is). The LF may come in the block after its CR.
class LineEnds
{
public:
    std::string_view translate(std::string_view bytes)
    {
        if (bytes.find('\n') == std::string_view::npos) {
            if (!bytes.empty())
                m_afterCr = bytes.back() == '\r';
            return bytes;
        }
        m_text.clear();
        m_text.reserve(bytes.size() + bytes.size() / 8);
        for (const char byte : bytes) {
            if (byte == '\n' && !m_afterCr)
                m_text += '\r';
            m_text += byte;
            m_afterCr = byte == '\r';
        }
        return m_text;
    }

private:
    std::string m_text;
    bool m_afterCr = false;
};

int writeAll(int fd, std::string_view bytes)
{
    // A process started with the stream closed has no descriptor for it.
    if (fd < 0 || _get_osfhandle(fd) == -1)
        return EBADF;
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() < (1u << 30) ? static_cast<unsigned>(bytes.size()) : (1u << 30);
        SetLastError(0);
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0) {
            // The C runtime reports a pipe whose reader has gone as EINVAL;
            // say what happened, as on POSIX. Where the reader went during a
            // write cut short, the runtime refuses the next one without a
            // system error: the pipe itself is asked then, with the next byte.
            const int runtimeError = errno;
            if (isPipeGone(GetLastError()))
                return EPIPE;
            const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
            DWORD one = 0;
            if (GetFileType(handle) != FILE_TYPE_PIPE)
                return runtimeError;
            if (WriteFile(handle, bytes.data(), 1, &one, nullptr) && one == 1) {
                bytes.remove_prefix(1);
                continue;
            }
            return isPipeGone(GetLastError()) ? EPIPE : runtimeError;
        }
        if (written == 0)
            return EIO;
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

const Utf8Rule ArgumentUtf8Rule = Utf8Rule::Surrogates;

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
        // Ctrl+Z ends the input wherever it stands on the line, as in the C
        // runtime's text mode: what comes before it is the last text.
        static bool ended = false;
        wchar_t text[4096];
        DWORD got = 0;
        // Each UTF-16 unit gives at most three bytes.
        const DWORD room = static_cast<DWORD>(std::min<std::size_t>(size / 3, 4096));
        if (ended || !ReadConsoleW(input, text, room, &got, nullptr))
            return ended ? 0 : -EIO;
        const wchar_t *const end = std::find(text, text + got, wchar_t(0x1A));
        if (end != text + got) {
            ended = true;
            got = static_cast<DWORD>(end - text);
        }
        const std::string utf8 = toUtf8(text, got);
        std::memcpy(buffer, utf8.data(), utf8.size());
        return static_cast<long>(utf8.size());
    }
    const int fd = _fileno(stdin);
    if (fd < 0 || _get_osfhandle(fd) == -1)
        return -EBADF;
    return ReadInputFile(fd, buffer, size);
}

int WriteStandardOutput(std::string_view bytes)
{
    static LineEnds lines;
    return standardOutput().isConsole() ? standardOutput().write(bytes)
                                        : writeAll(_fileno(stdout), lines.translate(bytes));
}

int WriteStandardOutputBytes(std::string_view bytes)
{
    return writeAll(_fileno(stdout), bytes);
}

int WriteStandardError(std::string_view bytes)
{
    static LineEnds lines;
    return standardError().isConsole() ? standardError().write(bytes)
                                       : writeAll(_fileno(stderr), lines.translate(bytes));
}

int ProbeStandardOutput()
{
    // A write of nothing fails as a real one would once a pipe's reader has
    // gone, and writes nothing otherwise.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (GetFileType(output) != FILE_TYPE_PIPE)
        return 0;
    DWORD written = 0;
    if (WriteFile(output, "", 0, &written, nullptr))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ? EPIPE : 0;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

bool StandardInputIsTerminal()
{
    DWORD mode = 0;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    return input != INVALID_HANDLE_VALUE && input != nullptr && GetConsoleMode(input, &mode);
}

bool StandardOutputIsTerminal()
{
    return standardOutput().isConsole();
}

bool InputIsOutputFile(int descriptor)
{
    const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // The volume and the file's number within it (Windows 8 on).
    FILE_ID_INFO in = {};
    FILE_ID_INFO out = {};
    if (GetFileType(input) != FILE_TYPE_DISK || GetFileType(output) != FILE_TYPE_DISK
        || !GetFileInformationByHandleEx(input, FileIdInfo, &in, sizeof in)
        || !GetFileInformationByHandleEx(output, FileIdInfo, &out, sizeof out))
        return false;
    LARGE_INTEGER position = {};
    LARGE_INTEGER size = {};
    // Wine gives a handle it inherited from Unix no volume serial (0): the
    // file's number decides then.
    const bool sameVolume = in.VolumeSerialNumber == out.VolumeSerialNumber || in.VolumeSerialNumber == 0
                            || out.VolumeSerialNumber == 0;
    return sameVolume && std::memcmp(&in.FileId, &out.FileId, sizeof in.FileId) == 0
           && SetFilePointerEx(input, {}, &position, FILE_CURRENT) && GetFileSizeEx(input, &size)
           && position.QuadPart < size.QuadPart;
}

int OpenInputFile(const std::string &name)
{
    // The name in UTF-16, as Windows keeps it: the ANSI functions would lose
    // what the code page cannot hold.
    const std::u16string wide = Utf8ToUtf16(name, ArgumentUtf8Rule);
    const int descriptor = _wopen(reinterpret_cast<const wchar_t *>(wide.c_str()), _O_RDONLY | _O_BINARY);
    return descriptor >= 0 ? descriptor : -errno;
}

long ReadInputFile(int descriptor, char *buffer, std::size_t size)
{
    const int got = _read(descriptor, buffer, static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30)));
    if (got < 0 && GetLastError() == ERROR_BROKEN_PIPE)
        return 0; // the writer of a pipe has gone: its end
    return got < 0 ? -errno : got;
}

long ReadInputFileAt(int descriptor, std::int64_t offset, char *buffer, std::size_t size)
{
    if (_lseeki64(descriptor, offset, SEEK_SET) < 0)
        return -errno;
    return ReadInputFile(descriptor, buffer, size);
}

std::int64_t InputFileSize(int descriptor)
{
    const std::int64_t size = _filelengthi64(descriptor);
    return size >= 0 ? size : -errno;
}

void CloseInputFile(int descriptor)
{
    _close(descriptor);
}

int OpenRegularFile(const std::string &name)
{
    const std::u16string wide = Utf8ToUtf16(name, ArgumentUtf8Rule);
    const auto *const path = reinterpret_cast<const wchar_t *>(wide.c_str());
    struct _stat64 status = {};
    if (_wstat64(path, &status) != 0)
        return -errno;
    if ((status.st_mode & _S_IFMT) == _S_IFDIR)
        return -EISDIR;
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        return -NotARegularFile;
    const int descriptor = _wopen(path, _O_RDONLY | _O_BINARY);
    return descriptor >= 0 ? descriptor : -errno;
}

int CreateFileBeside(const std::string &name, std::string &temporary)
{
    const std::u16string target = Utf8ToUtf16(name, ArgumentUtf8Rule);
    struct _stat64 status = {};
    if (_wstat64(reinterpret_cast<const wchar_t *>(target.c_str()), &status) == 0
        && (status.st_mode & _S_IFMT) != _S_IFREG) {
        temporary.clear();
        const int descriptor = _wopen(reinterpret_cast<const wchar_t *>(target.c_str()), _O_WRONLY | _O_BINARY);
        return descriptor >= 0 ? descriptor : -errno;
    }
    for (unsigned attempt = 0;; ++attempt) {
        temporary = name + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        const std::u16string wide = Utf8ToUtf16(temporary, ArgumentUtf8Rule);
        const int descriptor = _wopen(reinterpret_cast<const wchar_t *>(wide.c_str()),
                                      _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0 || errno != EEXIST || attempt == 100)
            return descriptor >= 0 ? descriptor : -errno;
    }
}

int WriteToFile(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
        const int written = _write(descriptor, bytes.data(), chunk);
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int CloseWrittenFile(int descriptor)
{
    return _close(descriptor) == 0 ? 0 : errno;
}

int RenameOverFile(const std::string &temporary, const std::string &name)
{
    const std::u16string from = Utf8ToUtf16(temporary, ArgumentUtf8Rule);
    const std::u16string to = Utf8ToUtf16(name, ArgumentUtf8Rule);
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.c_str()), reinterpret_cast<const wchar_t *>(to.c_str()),
                    MOVEFILE_REPLACE_EXISTING))
        return 0;
    return GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

void RemoveFile(const std::string &name)
{
    const std::u16string wide = Utf8ToUtf16(name, ArgumentUtf8Rule);
    _wunlink(reinterpret_cast<const wchar_t *>(wide.c_str()));
}

bool StandardOutputIsUnicodeConsole()
{
    return standardOutput().isConsole();
}

bool StandardErrorIsUnicodeConsole()
{
    return standardError().isConsole();
}

bool PipesTakeCodePage936()
{
    // What cmd's type and more, and PowerShell, decode a program's output
    // with: the console's output code page, or without a console the ANSI
    // code page. Only code page 936 has a writer of its own here; any other
    // gets UTF-8.
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    return codePage == 936;
}

const char *const EndOfInputKeys = N_("Ctrl+Z then Enter");

bool IsSystemHelpSwitch(std::string_view argument)
{
    return argument == "/?";
}
