// The reference behind a product object: a reference itself, the reference of an instance, or that
// of an occurrence's innermost instance.
#pragma once

#include "VYRBaseUnknown.h"

class VYRMemReference;

class VYRMemProduct {
public:
    static VYRMemReference* ReferenceOf(VYRBaseUnknown* object);
};
