/*
 * Tells files apart by device and inode instead of by the text of their paths. The constructor
 * takes those of the file itself or, where stat fails, those of its folder plus the last part of
 * the path; Clash compares such identities pair by pair and words the first match.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

FileIdentity::FileIdentity(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        _Known = true;
        _Device = status.st_dev;
        _Inode = status.st_ino;
        return;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    _Name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (_Name.empty() || ::stat(folder.c_str(), &status) != 0) return;
    _Known = true;
    _Device = status.st_dev;
    _Inode = status.st_ino;
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    // An existing file has an empty _Name, so it does not equal one still to be made; two unknown
    // paths are unequal too.
    return _Known && other._Known && _Device == other._Device && _Inode == other._Inode && _Name == other._Name;
}

std::string FileIdentity::Clash(const std::vector<Named>& inputs, const std::vector<Named>& outputs)
{
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const FileIdentity output(outputs[i].path);
        for (const Named& input : inputs)
            if (output == FileIdentity(input.path))
                return outputs[i].what + " " + outputs[i].path + " is " + input.what + " " + input.path +
                       ": writing it would destroy what is read";
        for (std::size_t j = 0; j < i; ++j)
            if (output == FileIdentity(outputs[j].path))
                return outputs[i].what + " " + outputs[i].path + " is the file of " + outputs[j].what + " " +
                       outputs[j].path + ": one would replace the other";
    }
    return std::string();
}
