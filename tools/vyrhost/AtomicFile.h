// Writes a file whole or not at all: the text goes to a new file in the same folder, which is
// flushed to the disk and then renamed over the target. A failure at any point removes the new
// file and leaves the target as it was; it raises HostError naming the file and the system's reason.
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

    static void Write(const std::string& path, const std::string& text);
    // The text is what produce puts, written as it comes, so that it is never held whole; when
    // produce raises, the new file is removed and the exception goes on to the caller.
    static void Write(const std::string& path, const std::function<void(Output&)>& produce);
};
