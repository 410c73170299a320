#include "VYREEscSupportReference.h"

VYREnsImplementExtension(VYREEscSupportReference, VYRIEscSupportReference, "PCCMemRZMReference", VYREnsTypes({}), CreateBOAVYRIEscSupportReferenceVYREEscSupportReference)

VYREEscSupportReference::VYREEscSupportReference() {}

VYREEscSupportReference::~VYREEscSupportReference() {}

HRESULT VYREEscSupportReference::GetSection(int /*number*/, const GUID& /*kind*/, VYRBaseUnknown_var& /*section*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscSupportReference::Reserved()
{
    return E_NOTIMPL;
}

int VYREEscSupportReference::GetNumberOfSections(const GUID& /*kind*/)
{
    return -1;
}
