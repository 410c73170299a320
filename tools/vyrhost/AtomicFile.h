// Writes a file whole or not at all: the text goes to a new file in the same folder, which is
// flushed to the disk and then renamed over the target. A failure at any point removes the new
// file and leaves the target as it was; it raises HostError naming the file and the system's reason.
#pragma once

#include <string>

class AtomicFile {
public:
    static void Write(const std::string& path, const std::string& text);
};
