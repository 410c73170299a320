// Live-object audit: every platform object and every bound implementation is counted by class while
// alive, and any object's reference count can be read.
#pragma once

#include <map>
#include <string>

#include "VYRBaseUnknown.h"

class VYRPLATFORM_API VYRAudit {
public:
    // The class is read when a report is made (the live object's dynamic type), unless a name is
    // given here.
    // className, when given, must outlive the object (a literal or a meta-class name).
    static void Track(VYRBaseUnknown* object, const char* className = nullptr);
    static void Untrack(VYRBaseUnknown* object);  // no effect for an untracked object

    static int LiveCount();
    static std::map<std::string, int> LiveByClass();
    static int LiveCount(const char* className);
    // The current reference count of the object (of a bound implementation: its own count).
    static int RefCount(VYRBaseUnknown* object);
    // One line per class with objects alive, "Class count".
    static std::string Report();
};
