// A feature of a part.
#pragma once

#include "VYRPlatformTypes.h"

// Leads from a feature to its container and brings the feature up to date.
class VYRPLATFORM_API VYRISpecObject : public VYRBaseUnknown {
    VYRDeclareInterface(VYRISpecObject)

public:
    virtual VYRBaseUnknown_var GetFeatureContainer() = 0;
    // Answers an int, not an HRESULT, unlike most calls here.
    virtual int Update(VYRBaseUnknown_var domain) = 0;
};
