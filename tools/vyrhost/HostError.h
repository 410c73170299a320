// A failure the host reports and stops on: the message names the file, the step and the reason.
// A refusal of a file also carries where it stands (the file, the line, the JSON pointer), so that
// a report in JSON can give them apart from the message.
#pragma once

#include <stdexcept>
#include <string>

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
    HostError(const std::string& message, const std::string& file, int line, const std::string& pointer)
        : std::runtime_error(message), _File(file), _Line(line), _Pointer(pointer), _Located(true)
    {
    }

    bool Located() const { return _Located; }
    const std::string& File() const { return _File; }
    int Line() const { return _Line; }
    const std::string& Pointer() const { return _Pointer; }

private:
    std::string _File;
    int _Line = 0;
    std::string _Pointer;
    bool _Located = false;
};
