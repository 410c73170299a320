#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "HostError.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why)
{
    throw HostError(path + ": cannot be written: " + why);
}

// The file a save replaces, once the path was opened as the kernel opens it.
struct Target {
    std::string path;  // what the new file is renamed over: the path given, or the file its link names
    bool exists = false;
    struct stat status {};

    std::string Folder() const
    {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    std::string Name() const
    {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

// The name under which the kernel knows an open file; empty when it cannot tell.
std::string OpenedName(int fd)
{
    char name[PATH_MAX];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof name) return std::string();
    return std::string(name, static_cast<std::size_t>(length));
}

Target Resolve(const std::string& path)
{
    if (path.empty()) Fail(path, "no file name given");
    Target target;
    target.path = path;
    // Opened through the path, so that a link is followed only where the kernel follows it.
    FileDescriptor opened(::open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat link {};
    const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (opened.Get() < 0) {
        const int error = errno;
        if (error == ENOENT && isLink) Fail(path, "it is a symbolic link to a file that does not exist");
        if (error != ENOENT) Fail(path, std::strerror(error));
        return target;  // a new file
    }
    if (::fstat(opened.Get(), &target.status) != 0) Fail(path, std::strerror(errno));
    if (S_ISDIR(target.status.st_mode)) Fail(path, "it is a directory");
    if (!S_ISREG(target.status.st_mode)) Fail(path, "it is not a regular file");
    target.exists = true;
    if (isLink) {
        target.path = OpenedName(opened.Get());
        if (target.path.empty()) {
            char resolved[PATH_MAX];
            if (!::realpath(path.c_str(), resolved)) Fail(path, std::strerror(errno));
            target.path = resolved;
        }
    }
    return target;
}

const char* FolderPath(const std::string& folder) { return folder.empty() ? "." : folder.c_str(); }

// The new files of saves are named ".NAME.XXXXXX", six letters or digits chosen by mkostemp.
bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Removes the new files that earlier saves of the same target left when they were killed. A save
// holds a lock on its new file as long as it lives; the kernel drops the lock with the process,
// so a file that can be locked belongs to no running save. Anything unexpected leaves the file.
void RemoveLeftovers(const Target& target)
{
    const std::string folder = target.Folder();
    const std::string name = target.Name();
    DIR* listing = ::opendir(FolderPath(folder));
    if (!listing) return;
    const int held = ::dirfd(listing);  // closed with the listing
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing))
        if (IsTemporaryOf(entry->d_name, name)) leftovers.push_back(entry->d_name);
    for (const std::string& leftover : leftovers) {
        FileDescriptor file(::openat(held, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save still running
        // Still the same file under that name: then no one else holds it.
        if (::fstatat(held, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino)
            continue;
        ::unlinkat(held, leftover.c_str(), 0);
    }
    ::closedir(listing);
}

// The new file until it is renamed: locked while this save lives, removed on any failure.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& pattern)
    {
        // A save that removes leftovers may take a new file between its creation and its lock:
        // such a file is gone once locked, and another one is made.
        for (int attempt = 0; attempt < 8 && _Fd < 0; ++attempt) {
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            const int fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0) return;
            struct stat status {};
            if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink == 0) {
                ::close(fd);
                continue;
            }
            _Fd = fd;
            _Name = name.data();
            _Lock = ::dup(fd);  // keeps the lock once the file is closed, until it is renamed
        }
    }
    ~TemporaryFile()
    {
        if (_Fd >= 0) ::close(_Fd);
        if (!_Renamed && !_Name.empty()) ::unlink(_Name.c_str());
        if (_Lock >= 0) ::close(_Lock);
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
    int _Lock = -1;
    bool _Renamed = false;
};

// The folder's entries reach the disk: the new name survives a power cut. A file system that
// cannot sync a folder says so with EINVAL, and has nothing to sync.
bool SyncFolder(const std::string& folder)
{
    FileDescriptor opened(::open(FolderPath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.Get() < 0) return false;
    return ::fsync(opened.Get()) == 0 || errno == EINVAL;
}

}  // namespace

void AtomicFile::Check(const std::string& path, bool replaceReadOnly)
{
    const Target target = Resolve(path);
    if (::faccessat(AT_FDCWD, FolderPath(target.Folder()), W_OK | X_OK, AT_EACCESS) != 0)
        Fail(path, std::strerror(errno));
    if (target.exists && !replaceReadOnly && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        Fail(path, "it is read-only (--force replaces it)");
}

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
    const Target target = Resolve(path);
    RemoveLeftovers(target);
    TemporaryFile temporary(target.Folder() + "." + target.Name() + ".XXXXXX");
    if (!temporary.Opened()) Fail(path, std::strerror(errno));

    // The new file takes the old one's owner, group and permissions where it may (the owner only
    // for the superuser), or the permissions a new file would have.
    mode_t mode = target.status.st_mode & 07777;
    if (target.exists) {
        if (::fchown(temporary.Fd(), target.status.st_uid, target.status.st_gid) != 0)
            (void)::fchown(temporary.Fd(), static_cast<uid_t>(-1), target.status.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temporary.Fd(), mode) != 0) Fail(path, std::strerror(errno));

    Output output(temporary.Fd(), path);
    produce(output);
    if (::fsync(temporary.Fd()) != 0) Fail(path, std::strerror(errno));
    if (!temporary.Close()) Fail(path, std::strerror(errno));
    if (::rename(temporary.Name().c_str(), target.path.c_str()) != 0) Fail(path, std::strerror(errno));
    temporary.Renamed();
    if (!SyncFolder(target.Folder())) Fail(path, std::string("the folder cannot be synced: ") + std::strerror(errno));
}
