// The test module's implementation of VYRITestGreeting, an extension of "VYRTestThing" and, through
// SetExtensionOf, of "VYRTestOtherThing"; a precondition guards it.
#pragma once

#include "VYRITestGreeting.h"

class VYRETestGreeting : public VYRITestGreeting {
public:
    VYRETestGreeting();
    ~VYRETestGreeting() override;

    VYRMetaClass* GetMetaObject() const override { return MetaObject(); }
    static VYRMetaClass* MetaObject();
    static VYRBaseUnknown* Construct();

    int Greet() override { return _Serial; }
    int WasBoundWhenBuilt() override { return _BoundWhenBuilt; }

private:
    int _Serial;
    int _BoundWhenBuilt;
};
