// The subtype of an Equipments and Systems object: the "V_Ens_SubType" attribute, read and
// written through the object's attribute access. Equipments and supports share it.
#pragma once

#include "VYRPlatformTypes.h"

class VYREnsSubType {
public:
    // The read's status is the answer even when it failed: a parameter handed back with a value
    // is still copied out. Without a parameter or a value the caller's string keeps what it held;
    // a value the parameter holds but does not hand back is E_FAIL after a read that succeeded.
    static HRESULT Read(const VYRIEnsPLMAttrAccess_var& attributes, VYRUnicodeString& subType);

    // The attribute is read first so that the write goes through a parameter of the attribute's
    // own kind. A read that hands back no parameter, or a parameter that does not take the new
    // text, ends the operation as a failure: nothing is written and the caller is not told the
    // subtype changed.
    static HRESULT Write(const VYRIEnsPLMAttrAccess_var& attributes, const VYRUnicodeString& subType);
};
