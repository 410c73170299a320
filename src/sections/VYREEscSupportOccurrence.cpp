#include "VYREEscSupportOccurrence.h"

VYREnsImplementExtension(VYREEscSupportOccurrence, VYRIEscSupportOccurrence, "RZMOccurrence", VYREnsTypes({}), CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence)

VYREEscSupportOccurrence::VYREEscSupportOccurrence() {}

VYREEscSupportOccurrence::~VYREEscSupportOccurrence() {}

HRESULT VYREEscSupportOccurrence::GetSupportReference(VYRIEscSupportReference_var& /*reference*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscSupportOccurrence::GetSupportInstance(VYRIEscSupportInstance_var& /*instance*/)
{
    return E_NOTIMPL;
}
