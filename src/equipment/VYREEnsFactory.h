// Implementation of VYRIEnsFactory as an extension of PCCMemRZMReference.
#pragma once

#include "VYRIEnsFactory.h"
#include "VYREnsImplementation.h"

class VYREEnsFactory : public VYRIEnsFactory {
    VYREnsDeclareImplementation(VYREEnsFactory)

public:
    VYREEnsFactory();
    ~VYREEnsFactory() override;

    HRESULT MakeEquipment(VYRBaseUnknown_var type) override;
    HRESULT MakeSupport(VYRBaseUnknown_var type) override;
    bool IsAlreadyTyped() override;
};
