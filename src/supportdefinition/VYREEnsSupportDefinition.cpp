#include "VYREEnsSupportDefinition.h"

VYREnsImplementExtension(VYREEnsSupportDefinition, VYRIEnsSupportDefinition, "PCCMemRZMReference", VYREnsTypes({"PCCMemRZMInstance", "RZMOccurrence"}), CreateBOAVYRIEnsSupportDefinitionVYREEnsSupportDefinition)

VYREEnsSupportDefinition::VYREEnsSupportDefinition() {}

VYREEnsSupportDefinition::~VYREEnsSupportDefinition() {}

HRESULT VYREEnsSupportDefinition::GetSectionType(VYRUnicodeString& /*type*/, int /*section*/)
{
    return E_NOTIMPL;
}

unsigned char VYREEnsSupportDefinition::IsSupportAlreadyDefined()
{
    return 0;
}

HRESULT VYREEnsSupportDefinition::SetOutputPlane(VYRILinkableObject* /*outputPlane*/)
{
    return E_NOTIMPL;
}

int VYREEnsSupportDefinition::GetNumberOfSections()
{
    return -1;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputPoints()
{
    return nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputPlanes()
{
    return nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputLines()
{
    return nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetBasePlanes()
{
    return nullptr;
}

VYRILinkableObject* VYREEnsSupportDefinition::GetOutputPlane()
{
    return nullptr;
}

HRESULT VYREEnsSupportDefinition::AddSection(VYRILinkableObject* /*entryPoint*/, VYRILinkableObject* /*entryPlane*/, VYRILinkableObject* /*entryLine*/, VYRILinkableObject* /*basePlane*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsSupportDefinition::GetSectionElements(int /*section*/, VYRBaseUnknown*& /*entryPoint*/, VYRBaseUnknown*& /*entryPlane*/, VYRBaseUnknown*& /*entryLine*/, VYRBaseUnknown*& /*basePlane*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsSupportDefinition::SetInputLine(int /*section*/, VYRBaseUnknown* /*line*/, unsigned char /*publish*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsSupportDefinition::IsAValidSupport()
{
    return E_NOTIMPL;
}

HRESULT VYREEnsSupportDefinition::GetSubType(VYRUnicodeString& /*subType*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsSupportDefinition::SetSubType(const VYRUnicodeString& /*subType*/)
{
    return E_NOTIMPL;
}
