// How the module compares the platform's strings, for every layer: names of ports, packages and
// types are the same when the platform finds them identical, compared whole.
#pragma once

#include "VYRUnicodeString.h"

class VYREnsText {
public:
    static bool Same(const VYRUnicodeString& a, const VYRUnicodeString& b) { return a.Compare(b) == 2; }
};
