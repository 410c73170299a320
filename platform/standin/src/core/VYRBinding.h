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

    // Called by VYRBaseUnknown's constructor: the identity being bound (one reference), or null.
    static VYRBaseUnknown* TakePending();
    // Called by VYRBaseUnknown's destructor: the implementation leaves the cache.
    static void Forget(VYRBaseUnknown* implementation);

    // The identity of any object (one reference), or null. Not a gated call: the platform asks it
    // for its own purposes.
    static VYRBaseUnknown* IdentityOf(VYRBaseUnknown* object);
};
