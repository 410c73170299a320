#include "VYREEscSupportInstance.h"

VYREnsImplementExtension(VYREEscSupportInstance, VYRIEscSupportInstance, "PCCMemRZMInstance", VYREnsTypes({}), CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance)

VYREEscSupportInstance::VYREEscSupportInstance() {}

VYREEscSupportInstance::~VYREEscSupportInstance() {}

HRESULT VYREEscSupportInstance::GetSupportReference(VYRIEscSupportReference_var& /*reference*/)
{
    return E_NOTIMPL;
}
