#pragma once

#include <unistd.h>

// A file descriptor closed on every path; negative when the open failed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _Fd(fd) {}
    ~FileDescriptor()
    {
        if (_Fd >= 0) ::close(_Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _Fd; }

private:
    int _Fd;
};
