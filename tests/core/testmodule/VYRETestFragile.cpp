/*
 * Provides an implementation that can be described but not built: MetaObject caches its
 * description on the first call, while Construct ends in the constructor's error and never returns
 * an object.
 */
#include "VYRETestFragile.h"

#include "VYRError.h"

VYRETestFragile::VYRETestFragile() { VYRError::Throw("the fragile implementation cannot be built"); }

VYRETestFragile::~VYRETestFragile() {}

VYRMetaClass* VYRETestFragile::MetaObject()
{
    static VYRMetaClass* meta = nullptr;
    if (meta) return meta;
    meta = VYRMetaClass::fct_RetrieveMetaObject("VYRETestFragile", CodeExtension, VYRITestGreeting::MetaObject(),
                                                "VYRTestFragileThing", "VYRTestModule", sizeof(VYRETestFragile));
    return meta;
}

VYRBaseUnknown* VYRETestFragile::Construct() { return new VYRETestFragile(); }
