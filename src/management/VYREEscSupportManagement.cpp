#include "VYREEscSupportManagement.h"

VYREnsImplementExtension(VYREEscSupportManagement, VYRIEscSupportManagement, "PCCMemRZMReference", VYREnsTypes({}), CreateBOAVYRIEscSupportManagementVYREEscSupportManagement)

VYREEscSupportManagement::VYREEscSupportManagement() {}

VYREEscSupportManagement::~VYREEscSupportManagement() {}

HRESULT VYREEscSupportManagement::AddProfiledSection(const VYRBaseUnknown_var& /*axisSystem*/, const VYRBaseUnknown_var& /*depth*/, const VYRBaseUnknown_var& /*height*/, const VYRBaseUnknown_var& /*width*/, VYRBaseUnknown_var& /*section*/, int /*shape*/, int /*arrangement*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscSupportManagement::AddAdvancedSection(const VYRBaseUnknown_var& /*entryPoint*/, const VYRBaseUnknown_var& /*entryPlane*/, const VYRBaseUnknown_var& /*outputPlane*/, const VYRBaseUnknown_var& /*basePlane*/, VYRBaseUnknown_var& /*section*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscSupportManagement::RemoveSection(const VYRBaseUnknown_var& /*section*/)
{
    return E_NOTIMPL;
}
