// Which file a path names on the disk, so that a command can tell, before it reads or writes
// anything, that one of its outputs is one of its inputs (or another output) under another name:
// a link, a second link to the same file, "./x" for "x". Links are followed as opening the path
// would follow them; a path that names no file yet is known by its folder and its name.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class FileIdentity {
public:
    // A file a command reads or writes, with what it is to the user ("the model", "--draw").
    struct Named {
        std::string what;
        std::string path;
    };

    // Empty when each output is a file apart from every input and every other output; else the
    // message naming the first pair that is one file: "--draw s.json is the scenario s.json".
    static std::string Clash(const std::vector<Named>& inputs, const std::vector<Named>& outputs);

    // False when the path names nothing that can be known (its folder is missing too).
    bool Known() const { return _Known; }
    bool operator==(const FileIdentity& other) const;

    explicit FileIdentity(const std::string& path);

private:
    bool _Known = false;
    dev_t _Device = 0;
    ino_t _Inode = 0;
    std::string _Name;  // for a file still to be made: its name in the folder of _Device, _Inode
};
