// Reads a file whole, within a size limit checked before reading: only a regular file is read
// (a directory, a FIFO, a device such as /dev/zero are refused without blocking), and one that is
// or grows larger than the limit is refused. Refusals raise HostError naming the file and why.
#pragma once

#include <cstdint>
#include <string>

class InputFile {
public:
    // 256 MiB: far beyond any product structure written by hand, far below the memory of a machine.
    static constexpr std::uint64_t DefaultLimit = 256ull * 1024 * 1024;

    static std::string Read(const std::string& path, std::uint64_t limit = DefaultLimit);
};
