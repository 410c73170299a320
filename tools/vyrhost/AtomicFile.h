// Writes a file whole or not at all: the text goes to a new file in the same folder, which is
// flushed to the disk and then renamed over the target, and the folder is flushed after the
// rename so that the new name survives a power cut. A failure at any point removes the new file
// and leaves the target as it was; it raises HostError naming the file and the system's reason.
//
// The target is opened through its path first, so that a symbolic link is followed by the kernel's
// own rules (a link that the kernel refuses to follow is refused); the new file is then written
// beside the file the link names and renamed over it, the link kept. A link to no file is refused.
// Leftovers of earlier saves of the same target that were killed part way are removed; a save
// still running in another process is not touched.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // What a producer writes the new file's text to, piece by piece; each piece reaches the file
    // at once (a failure raises HostError as any other).
    class Output {
    public:
        void Put(std::string_view text);

    private:
        friend class AtomicFile;
        Output(int fd, const std::string& path) : _Fd(fd), _Path(path) {}
        int _Fd;
        const std::string& _Path;
    };

    // Raises HostError, as Write would, for what can be known before anything is written: a target
    // that is a directory, no regular file or a link to no file, a folder that is missing or cannot
    // be written, and (unless replaceReadOnly, as with --force) a target that cannot be written.
    static void Check(const std::string& path, bool replaceReadOnly = false);
    // Writes text to path; a read-only target is replaced (Check refuses it beforehand).
    static void Write(const std::string& path, const std::string& text);
    // The text is what produce puts, written as it comes, so that it is never held whole; when
    // produce raises, the new file is removed and the exception goes on to the caller.
    static void Write(const std::string& path, const std::function<void(Output&)>& produce);
};
