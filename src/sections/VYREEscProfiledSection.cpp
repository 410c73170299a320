#include "VYREEscProfiledSection.h"

VYREnsImplementExtension(VYREEscProfiledSection, VYRIEscProfiledSection, "PCCMemRZMPort", VYREnsTypes({}), CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection)

VYREEscProfiledSection::VYREEscProfiledSection() {}

VYREEscProfiledSection::~VYREEscProfiledSection() {}

HRESULT VYREEscProfiledSection::GetSectionArrangement(int& /*value*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetSectionArrangement(const int& /*value*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetSupportReference(VYRIEscSupportReference_var& /*reference*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetSectionNumber(int& /*number*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetAxisSystem(VYRBaseUnknown_var& /*axisSystem*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetAxisSystem(const VYRBaseUnknown_var& /*axisSystem*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetShape(int& /*value*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetShape(const int& /*value*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetHeight(VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetHeight(const VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetWidth(VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetWidth(const VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::GetDepth(VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEscProfiledSection::SetDepth(const VYRICkeParm_var& /*parameter*/)
{
    return E_NOTIMPL;
}
