#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "HostError.h"

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why)
{
    throw HostError(path + ": cannot be read: " + why);
}

std::string TooLarge(std::uint64_t limit)
{
    return "it is larger than the limit of " + std::to_string(limit) + " bytes (--max-file-size raises it)";
}

}  // namespace

std::string InputFile::Read(const std::string& path, std::uint64_t limit)
{
    // Not blocking: opening a FIFO that has no writer returns at once, and is then refused.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) Refuse(path, std::strerror(errno));
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) Refuse(path, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) Refuse(path, "it is a directory");
    if (!S_ISREG(status.st_mode)) Refuse(path, "it is not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > limit) Refuse(path, TooLarge(limit));

    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t held = 0;
    while (true) {
        if (held == text.size()) {
            // The file may have grown since it was measured: read on, up to one byte past the limit.
            if (held > limit) Refuse(path, TooLarge(limit));
            // At the largest limit there is no byte past it: the file's own end stops the reading.
            const std::uint64_t past = limit == UINT64_MAX ? limit : limit + 1;
            text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(past, held + 65536)));
        }
        const ssize_t got = ::read(file.Get(), text.data() + held, text.size() - held);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Refuse(path, std::strerror(errno));
        if (got == 0) break;
        held += static_cast<std::size_t>(got);
    }
    if (held > limit) Refuse(path, TooLarge(limit));
    text.resize(held);
    return text;
}
