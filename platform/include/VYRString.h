// The platform's narrow string, used for names of the client core.
#pragma once

#include <string>

#include "VYRTypes.h"

class VYRPLATFORM_API VYRString {
public:
    VYRString();
    VYRString(const char* text);
    VYRString(const VYRString& other);
    VYRString& operator=(const VYRString& other);
    ~VYRString();

    const char* CastToCharPtr() const { return _Text.c_str(); }
    bool operator==(const VYRString& other) const { return _Text == other._Text; }
    bool operator!=(const VYRString& other) const { return _Text != other._Text; }

private:
    std::string _Text;
};
