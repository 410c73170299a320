/*
 * Makes string, length and integer parameters. Each Create method passes the fault gate, wraps the
 * raw value in its kind and leaves the rest to Handed. The factory keeps no list of what it made.
 */
#include "VYRMemParmFactory.h"
#include "VYRConveniences.h"

#include "VYRFaultGate.h"
#include "VYRMemParm.h"

namespace {

// Builds the parameter and returns it as a handle. A failed allocation gives an empty handle, just
// as a failed gate does, so callers have one case to test.
VYRICkeParm_var Handed(const VYRUnicodeString& name, const VYRMemValueData& value)
{
    VYRMemRef<VYRMemParm> parm = VYRMemParm::Make(VYRStr(name), value);
    if (!parm) return VYRICkeParm_var();
    return VYRICkeParm_var(parm->AsInterface());
}

}  // namespace

VYRMemParmFactory::VYRMemParmFactory() : VYRMemObject("PLMVolatileParmFactory") {}

void* VYRMemParmFactory::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRICkeParmFactory) return static_cast<VYRICkeParmFactory*>(this);
    return nullptr;
}

VYRICkeParm_var VYRMemParmFactory::CreateString(const VYRUnicodeString& name, const VYRUnicodeString& value)
{
    VYR_GATE_VALUE("VYRICkeParmFactory::CreateString", VYRICkeParm_var());
    return Handed(name, VYRMemValueData::OfString(VYRStr(value)));
}

VYRICkeParm_var VYRMemParmFactory::CreateLength(const VYRUnicodeString& name, double value)
{
    VYR_GATE_VALUE("VYRICkeParmFactory::CreateLength", VYRICkeParm_var());
    // The kind is chosen here, by the method called; the double alone would not tell a length from
    // another real.
    return Handed(name, VYRMemValueData::OfLength(value));
}

VYRICkeParm_var VYRMemParmFactory::CreateInteger(const VYRUnicodeString& name, int value)
{
    VYR_GATE_VALUE("VYRICkeParmFactory::CreateInteger", VYRICkeParm_var());
    return Handed(name, VYRMemValueData::OfInteger(value));
}
