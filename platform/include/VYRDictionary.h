// The dictionary of extensions, filled while modules load, and the binding of implementations.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRMetaClass.h"

// A module's exported creation function: (object, context) -> the implementation's interface.
typedef VYRBaseUnknown* (*VYRCreateBOAFunction)(VYRBaseUnknown* object, VYRBaseUnknown* context);
// An implementation's constructor function: a new unbound instance, or null.
typedef VYRBaseUnknown* (*VYRConstructorFunction)();
// A creator registered by name: a new object, or null.
typedef VYRBaseUnknown* (*VYRCreationFunction)();

// One registration; constructing it registers. It has nothing to destroy.
class VYRPLATFORM_API VYRFillDictionary {
public:
    // An extension: the implementation meta-class serves the interface on the late types it extends.
    VYRFillDictionary(VYRMetaClass* implementation, VYRMetaClass* interfaceMeta, VYRCreateBOAFunction creation,
                      const char* fourth = nullptr, int fifth = 1);
    // An identifier entry: the identifier names the meta-class.
    VYRFillDictionary(const IID& iid, const CLSID& clsid, VYRMetaClass* meta, const char* last = nullptr);

    static void RegisterFunctionCreation(const char* name, VYRCreationFunction creator);
};

VYRPLATFORM_API void AddDictionary(const IID& iid, const CLSID& clsid, const char* name, const char* text,
                                   const char* text2, VYRMetaClass* meta, const char* text3, void* pointer, int i1,
                                   int i2, int i3, const char* text4);

// The live implementation of that class bound to the object, or a new one built with the
// constructor function and bound; answers it queried for iid (one reference), or null.
VYRPLATFORM_API VYRBaseUnknown* ToCreateBOA(VYRBaseUnknown* object, VYRBaseUnknown* context,
                                            VYRMetaClass* implementation, const IID& iid,
                                            VYRConstructorFunction constructor);

// Instantiates a component registered by name and queries it for iid.
VYRPLATFORM_API HRESULT VYRInstantiateComponent(const char* name, const IID& iid, void** ppv);
