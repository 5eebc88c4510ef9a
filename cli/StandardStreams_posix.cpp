#include "StandardStreams.h"

#include <cerrno>
#include <climits>
#include <cstring>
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

std::vector<std::string> PrepareStandardStreams(int argc, char *argv[])
{
    // SIGPIPE keeps its default: a reader that stops ends the program
    // quietly, as it ends cat. Where it is ignored, the write fails with
    // EPIPE and is reported like any other failed write.
    return std::vector<std::string>(argv, argv + argc);
}

long ReadStandardInput(char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size < SSIZE_MAX ? size : SSIZE_MAX);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -errno;
    }
}

int WriteStandardOutput(std::string_view bytes)
{
    return writeAll(STDOUT_FILENO, bytes);
}

int WriteStandardError(std::string_view bytes)
{
    return writeAll(STDERR_FILENO, bytes);
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}
