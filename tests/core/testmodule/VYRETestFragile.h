// An implementation of VYRITestGreeting on "VYRTestFragileThing" whose constructor raises the
// platform error once its base is built.
#pragma once

#include "VYRITestGreeting.h"

class VYRETestFragile : public VYRITestGreeting {
public:
    VYRETestFragile();
    ~VYRETestFragile() override;

    VYRMetaClass* GetMetaObject() const override { return MetaObject(); }
    static VYRMetaClass* MetaObject();
    static VYRBaseUnknown* Construct();

    int Greet() override { return 0; }
    int WasBoundWhenBuilt() override { return 0; }
};
