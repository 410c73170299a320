// Kinds of an Equipments and Systems object: from the reference's "V_discipline" attribute and the type tree; a port is a profiled section when its knowledge type is "SectionRoutingPort".
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEnsPLMEntity : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEnsPLMEntity)

public:
    virtual bool IsSupport() = 0;
    virtual bool IsEquipment() = 0;
    virtual bool IsOtherEnsType() = 0;
    virtual bool IsProfiledSection() = 0;
};
