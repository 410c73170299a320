// What the tests need of handles, written once: an object's identity, whether two handles designate
// the same object, the adoption of a reference handed out through a raw pointer, and a support
// reference typed as the module types it (through its factory).
#pragma once

#include <gtest/gtest.h>

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYRFaultGate.h"
#include "VYRIEnsFactory.h"
#include "VYRModel.h"
#include "VYRPlatformTypes.h"

namespace vyrtest {

// The identity of an object (what it answers for CLSID_VYRBaseUnknown), or null; the query passes
// the fault gate unseen, so that a comparison never shifts the calls a test counts.
inline VYRBaseUnknown_var Identity(VYRBaseUnknown* object)
{
    VYRBaseUnknown_var identity;
    if (!object) return identity;
    VYRFaultGate::Suspension unseen;
    VYRBaseUnknown* raw = nullptr;
    object->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&raw));
    identity = raw;
    if (raw) raw->Release();
    return identity;
}

// Whether two pointers designate the same object, whatever interface each holds. A null
// designates no object, so it is the same as none, not even another null: a look-up that found
// nothing never passes for the object expected.
inline bool SameObject(VYRBaseUnknown* a, VYRBaseUnknown* b)
{
    return a && b && Identity(a).Ptr() == Identity(b).Ptr();
}

// Whether a look-up found the element expected, or nothing where none is expected.
inline bool SameOrNone(VYRBaseUnknown* found, VYRBaseUnknown* expected)
{
    return expected ? SameObject(found, expected) : !found;
}

// The handle that takes over the reference a raw pointer carries (a typed handle queries its
// interface first).
template <class Handle = VYRBaseUnknown_var, class Raw>
Handle Adopt(Raw* raw)
{
    Handle handle(raw);
    if (raw) raw->Release();
    return handle;
}

// A new reference typed as a support through the module's factory, as a user makes one.
inline VYRBaseUnknown_var MadeSupport(const char* name)
{
    VYRBaseUnknown_var reference = VYRModel::Reference(name);
    VYRIEnsFactory_var factory(reference);
    if (!factory || factory->MakeSupport(VYRBaseUnknown_var()) != S_OK)
        ADD_FAILURE() << "cannot make the support " << name;
    return reference;
}

}  // namespace vyrtest
