// Live-object audit: every platform object and every bound implementation is counted by class while
// alive, and any object's reference count can be read.
//
// The audit keeps one counter per class and a mark in each counted object (its class), nothing per
// object besides: counting an object in or out is a counter's change, whatever the session holds.
#pragma once

#include <map>
#include <string>

#include "VYRBaseUnknown.h"
#include "VYRConveniences.h"

class VYRPLATFORM_API VYRAudit {
public:
    // Counts the object in. Without a class name, its class is the object's dynamic type, read
    // again the first time its reference count changes (an object tracked by its own constructor
    // is complete by then). className, when given, must outlive the object (a literal or a
    // meta-class name).
    static void Track(VYRBaseUnknown* object, const char* className = nullptr);
    // No effect for an object that is not counted (such as the other interface bases of an object).
    static void Untrack(VYRBaseUnknown* object)
    {
        if (VYRBaseUnknownAccess::AuditClass(object)) Forget(object);
    }
    // Called as the object's reference count changes.
    static void Settle(VYRBaseUnknown* object)
    {
        if (VYRBaseUnknownAccess::AuditProvisional(object)) SettleClass(object);
    }

    // While off, objects made are not counted (those counted before still are, until they go):
    // the benchmarks measure what the audit itself costs. On by default.
    static void SetCounting(bool counting);

    static int LiveCount();
    static std::map<std::string, int> LiveByClass();
    static int LiveCount(const char* className);
    // The current reference count of the object (of a bound implementation: its own count).
    static int RefCount(VYRBaseUnknown* object);
    // One line per class with objects alive, "Class count".
    static std::string Report();

private:
    static void Forget(VYRBaseUnknown* object);
    static void SettleClass(VYRBaseUnknown* object);
};
