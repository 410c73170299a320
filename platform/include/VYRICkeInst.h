// A knowledge value.
#pragma once

#include "VYRPlatformTypes.h"

// Gives one value in three forms, as text, integer or real, through separate calls.
class VYRPLATFORM_API VYRICkeInst : public VYRBaseUnknown {
    VYRDeclareInterface(VYRICkeInst)

public:
    virtual VYRUnicodeString AsString() = 0;
    virtual int AsInteger() = 0;
    virtual double AsReal() = 0;
};
