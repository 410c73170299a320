#include "VYREEscAdvancedSection.h"

VYREnsImplementExtension(VYREEscAdvancedSection, VYRIEscAdvancedSection, "PCCMemRZMPort", VYREnsTypes({}), CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection)

VYREEscAdvancedSection::VYREEscAdvancedSection() {}

VYREEscAdvancedSection::~VYREEscAdvancedSection() {}

HRESULT VYREEscAdvancedSection::HasBasePlane(int& /*state*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::Reserved()
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetSupportReference(VYRIEscSupportReference_var& /*reference*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetSectionNumber(int& /*number*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetEntryPoint(VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::SetEntryPoint(const VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetEntryPlane(VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::SetEntryPlane(const VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetOutputPlane(VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::SetOutputPlane(const VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetEntryLine(VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::SetEntryLine(const VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::GetBasePlane(VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscAdvancedSection::SetBasePlane(const VYRBaseUnknown_var& /*element*/)
{
    return E_NOTIMPL;
}
