#include "StandardStreams.h"

#include "Messages.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

const Utf8Rule ArgumentUtf8Rule = Utf8Rule::Strict;

std::vector<std::string> PrepareStandardStreams(int argc, char *argv[])
{
    // A standard stream that was closed (zonecode -c f >&-) is opened on
    // /dev/null the other way round, as gnulib's stdopen does: a file opened
    // later cannot take its number and pass for it (f for the output file),
    // and using the stream still fails as on a closed descriptor, with EBADF.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY); // the lowest number free
    }
    // SIGPIPE keeps its default: a reader that stops ends the program
    // quietly, as it ends cat. Where it is ignored, the write fails with
    // EPIPE and is reported like any other failed write.
    return std::vector<std::string>(argv, argv + argc);
}

long ReadStandardInput(char *buffer, std::size_t size)
{
    return ReadInputFile(STDIN_FILENO, buffer, size);
}

int WriteStandardOutput(std::string_view bytes)
{
    return writeAll(STDOUT_FILENO, bytes);
}

int WriteStandardError(std::string_view bytes)
{
    return writeAll(STDERR_FILENO, bytes);
}

int WriteStandardOutputBytes(std::string_view bytes)
{
    return writeAll(STDOUT_FILENO, bytes);
}

int ProbeStandardOutput()
{
    // The writing end of a pipe whose reader has gone polls as an error.
    pollfd output = {STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&output, 1, 0) != 1 || (output.revents & POLLERR) == 0)
        return 0;
    struct stat status = {};
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode))
        return 0;
    ::raise(SIGPIPE); // ends the program, as the write would, unless ignored
    return EPIPE;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

bool StandardInputIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

bool InputIsOutputFile(int descriptor)
{
    struct stat input = {};
    struct stat output = {};
    if (::fstat(descriptor, &input) != 0 || ::fstat(STDOUT_FILENO, &output) != 0)
        return false;
    // zonecode < f > f has emptied f first: nothing to read, no harm.
    return S_ISREG(output.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino
           && ::lseek(descriptor, 0, SEEK_CUR) < input.st_size;
}

int OpenInputFile(const std::string &name)
{
    for (;;) {
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0 || errno != EINTR)
            return descriptor >= 0 ? descriptor : -errno;
    }
}

long ReadInputFile(int descriptor, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, size < SSIZE_MAX ? size : SSIZE_MAX);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -errno;
    }
}

long ReadInputFileAt(int descriptor, std::int64_t offset, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::pread(descriptor, buffer, size < SSIZE_MAX ? size : SSIZE_MAX, offset);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -errno;
    }
}

std::int64_t InputFileSize(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -errno;
}

void CloseInputFile(int descriptor)
{
    ::close(descriptor);
}

int OpenRegularFile(const std::string &name)
{
    int descriptor = -1;
    do
        descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return -errno;
    struct stat status = {};
    const int error = ::fstat(descriptor, &status) != 0 ? errno
                      : S_ISDIR(status.st_mode)         ? EISDIR
                      : !S_ISREG(status.st_mode)        ? NotARegularFile
                                                        : 0;
    if (error == 0) {
        // Reads wait for the disk again, as they would without O_NONBLOCK.
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        return descriptor;
    }
    ::close(descriptor);
    return -error;
}

int CreateFileBeside(const std::string &name, std::string &temporary)
{
    struct stat status = {};
    if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        temporary.clear();
        int descriptor = -1;
        do
            descriptor = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
        while (descriptor < 0 && errno == EINTR);
        return descriptor >= 0 ? descriptor : -errno;
    }
    temporary = name + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return -errno;
    // As a file made by open with the umask: mkstemp's is private.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    return descriptor;
}

int WriteToFile(int descriptor, std::string_view bytes)
{
    return writeAll(descriptor, bytes);
}

int CloseWrittenFile(int descriptor)
{
    return ::close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

int RenameOverFile(const std::string &temporary, const std::string &name)
{
    return ::rename(temporary.c_str(), name.c_str()) == 0 ? 0 : errno;
}

void RemoveFile(const std::string &name)
{
    ::unlink(name.c_str());
}

bool StandardOutputIsUnicodeConsole()
{
    return false;
}

bool StandardErrorIsUnicodeConsole()
{
    return false;
}

bool PipesTakeCodePage936()
{
    return false;
}

const char *const EndOfInputKeys = N_("Ctrl+D");

bool IsSystemHelpSwitch(std::string_view)
{
    return false;
}
