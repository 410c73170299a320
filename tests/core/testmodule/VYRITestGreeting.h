// The interface that the test module implements, shared by the module and the tests that load it.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRMetaClass.h"

static const IID IID_VYRITestGreeting = {0x3c9a51d2, 0x77e0, 0x4b19, {0x8a, 0x3f, 0x21, 0x6d, 0x90, 0xc4, 0x5e, 0x07}};

class VYRITestGreeting : public VYRBaseUnknown {
public:
    static VYRMetaClass* MetaObject();  // defined by the module
    static const IID& ClassId() { return IID_VYRITestGreeting; }

    // The serial number of this implementation among all those the module built (from 1).
    virtual int Greet() = 0;
    // Whether the implementation already reached its bound object while it was being constructed.
    virtual int WasBoundWhenBuilt() = 0;
};
