// Binding of implementations to objects: the dictionary look-up behind a query, ToCreateBOA's
// cache of live bound implementations, and the identity handed to an implementation while its
// constructor runs.
#pragma once

#include <map>
#include <utility>

#include "VYRBaseUnknown.h"
#include "VYRDictionary.h"
#include "VYRMetaClass.h"

class VYRBinding {
public:
    // Binds the extension of iid registered for the late type to the object (its identity),
    // letting the implementation's precondition decide.
    static HRESULT Bind(VYRBaseUnknown* identity, const char* lateType, const IID& iid, void** ppv);

    static VYRBaseUnknown* CreateBOA(VYRBaseUnknown* object, VYRMetaClass* implementation, const IID& iid,
                                     VYRConstructorFunction constructor);

    // Called by VYRBaseUnknown's constructor: binds the implementation being built to the identity
    // it is built for (which it then holds one reference on) and answers true; false when nothing
    // is being bound.
    static bool TakePending(const VYRBaseUnknown* implementation);
    // The object a bound implementation is bound to.
    static VYRBaseUnknown* BoundObjectOf(const VYRBaseUnknown* implementation);
    // Called by a bound implementation's destructor: it leaves the cache and releases its object.
    static void Forget(const VYRBaseUnknown* implementation);

    // The identity of any object (one reference), or null. Not a gated call: the platform asks it
    // for its own purposes.
    static VYRBaseUnknown* IdentityOf(VYRBaseUnknown* object);
};
