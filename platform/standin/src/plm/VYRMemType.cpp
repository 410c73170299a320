/*
 * Answers questions on the type tree by climbing the parent pointers until one is null. IsKindOf
 * turns the interface into a type object and leaves the test to Derives, which compares addresses,
 * so two types with equal names stay distinct.
 */
#include "VYRMemType.h"

#include "VYRFaultGate.h"
#include "VYRMemIdentity.h"

VYRMemType::VYRMemType(const std::string& name, VYRMemType* parent, const std::string& package, bool platformDefined)
    : VYRMemObject("PLMKnowledgeType"), _Name(name), _Parent(parent), _Package(package),
      _PlatformDefined(platformDefined)
{
}

void* VYRMemType::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIType) return static_cast<VYRIType*>(this);
    return nullptr;
}

VYRUnicodeString VYRMemType::GetName()
{
    VYR_GATE_VALUE("VYRIType::GetName", VYRUnicodeString());
    return VYRUnicodeString(_Name);
}

VYRCke::Boolean VYRMemType::IsKindOf(const VYRIType_var& type)
{
    VYR_GATE_VALUE("VYRIType::IsKindOf", VYRCke::False);
    VYRMemType* other = VYRMemIdentity::As<VYRMemType>(type.Ptr());
    if (!other) return VYRCke::False;
    return Derives(other) ? VYRCke::True : VYRCke::False;
}

bool VYRMemType::Derives(const VYRMemType* other) const
{
    for (const VYRMemType* type = this; type; type = type->_Parent)
        if (type == other) return true;
    return false;
}

VYRMemType* VYRMemType::FirstPlatformDefined()
{
    // The climb starts at the type itself: a platform type returns itself, and a custom type
    // directly below one returns its parent.
    for (VYRMemType* type = this; type; type = type->_Parent)
        if (type->_PlatformDefined) return type;
    return nullptr;
}
