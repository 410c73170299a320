/*
 * Stores the name and part given at construction, and answers NativeInterface for the linkable
 * object interface alone.
 */
#include "VYRMemRepInstance.h"

VYRMemRepInstance::VYRMemRepInstance(const std::string& name, const VYRBaseUnknown_var& part)
    : VYRMemObject("PCCMemRZMRepInstance"), _Name(name), _Part(part)
{
}

void* VYRMemRepInstance::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRILinkableObject) return static_cast<VYRILinkableObject*>(this);
    return nullptr;
}
