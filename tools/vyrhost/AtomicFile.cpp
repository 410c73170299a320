#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HostError.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why)
{
    throw HostError(path + ": cannot be written: " + why);
}

// The new file until it is renamed: removed on any failure.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : _Name(std::move(pattern))
    {
        std::vector<char> name(_Name.begin(), _Name.end());
        name.push_back('\0');
        _Fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (_Fd >= 0) _Name = name.data();
    }
    ~TemporaryFile()
    {
        if (_Fd >= 0) ::close(_Fd);
        if (!_Renamed && _Fd != -1) ::unlink(_Name.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return _Fd >= 0; }
    int Fd() const { return _Fd; }
    const std::string& Name() const { return _Name; }
    // Closes the file; false, with errno, when what was written did not reach it.
    bool Close()
    {
        const int fd = _Fd;
        _Fd = -2;  // closed, still to be removed unless renamed
        return ::close(fd) == 0;
    }
    void Renamed() { _Renamed = true; }

private:
    std::string _Name;
    int _Fd = -1;
    bool _Renamed = false;
};

}  // namespace

void AtomicFile::Output::Put(std::string_view text)
{
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t put = ::write(_Fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail(_Path, std::strerror(errno));
        written += static_cast<std::size_t>(put);
    }
}

void AtomicFile::Write(const std::string& path, const std::string& text)
{
    Write(path, [&text](Output& output) { output.Put(text); });
}

void AtomicFile::Write(const std::string& path, const std::function<void(Output&)>& produce)
{
    if (path.empty()) Fail(path, "no file name given");
    // A symbolic link is followed, so that the file it names is replaced and the link kept.
    std::string target = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) Fail(path, std::strerror(errno));
        target = resolved;
    }
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) Fail(path, "it is a directory");
    if (exists && !S_ISREG(status.st_mode)) Fail(path, "it is not a regular file");

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    TemporaryFile temporary(folder + "." + name + ".XXXXXX");
    if (!temporary.Opened()) Fail(path, std::strerror(errno));

    // The new file takes the old one's permissions, or those a new file would have.
    mode_t mode = status.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temporary.Fd(), mode) != 0) Fail(path, std::strerror(errno));

    Output output(temporary.Fd(), path);
    produce(output);
    if (::fsync(temporary.Fd()) != 0) Fail(path, std::strerror(errno));
    if (!temporary.Close()) Fail(path, std::strerror(errno));
    if (::rename(temporary.Name().c_str(), target.c_str()) != 0) Fail(path, std::strerror(errno));
    temporary.Renamed();
}
