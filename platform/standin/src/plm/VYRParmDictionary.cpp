#include "VYRParmDictionary.h"

#include "VYRFaultGate.h"
#include "VYRICkeParmFactory.h"
#include "VYRMemParmFactory.h"
#include "VYRMemRef.h"

// Volatile parameters belong to their callers alone, so each call may hand out a factory of its own.
VYRICkeParmFactory_var VYRParmDictionary::GetVolatileFactory()
{
    VYR_GATE_VALUE("VYRParmDictionary::GetVolatileFactory", VYRICkeParmFactory_var());
    VYRMemRef<VYRMemParmFactory> factory = VYRMemRef<VYRMemParmFactory>::Adopt(new VYRMemParmFactory());
    if (!factory) return VYRICkeParmFactory_var();
    return VYRICkeParmFactory_var(factory->AsInterface());
}
