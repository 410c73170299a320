/*
 * Registers Create under the component name while the program's static data is initialised, then
 * hands out a fresh, unfilled PLO description for each CreatePLOInfo call.
 */
#include "VYRMemPLOInfoFactory.h"

#include "VYRComponents.h"
#include "VYRFaultGate.h"
#include "VYRMemPLOInfo.h"

namespace {

// The platform offers its PLO factory by name from the moment it is loaded.
const bool Registered = (VYRRegisterComponent("VYRPrdLOFactory", &VYRMemPLOInfoFactory::Create), true);

}  // namespace

VYRMemPLOInfoFactory::VYRMemPLOInfoFactory() : VYRMemObject("VYRPrdLOFactory") {}

// The reference from construction passes to the caller, so there is no AddRef here.
VYRBaseUnknown* VYRMemPLOInfoFactory::Create()
{
    VYRMemPLOInfoFactory* factory = new VYRMemPLOInfoFactory();
    return factory ? static_cast<VYRMemObject*>(factory) : nullptr;
}

void* VYRMemPLOInfoFactory::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLOInfoFactory) return static_cast<VYRIPLOInfoFactory*>(this);
    return nullptr;
}

HRESULT VYRMemPLOInfoFactory::CreatePLOInfo(VYRIPLOInfo*& info)
{
    VYR_GATE("VYRIPLOInfoFactory::CreatePLOInfo");
    if (info) return E_INVALIDARG;
    VYRMemRef<VYRMemPLOInfo> made = VYRMemPLOInfo::Make();
    if (!made) return E_OUTOFMEMORY;
    info = made->AsInterface();
    // The local handle lets go of the description on return, so the caller needs this reference of
    // its own.
    info->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
