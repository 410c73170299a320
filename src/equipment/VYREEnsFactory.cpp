#include "VYREEnsFactory.h"

VYREnsImplementExtension(VYREEnsFactory, VYRIEnsFactory, "PCCMemRZMReference", VYREnsTypes({}), CreateBOAVYRIEnsFactoryVYREEnsFactory)

VYREEnsFactory::VYREEnsFactory() {}

VYREEnsFactory::~VYREEnsFactory() {}

HRESULT VYREEnsFactory::MakeEquipment(VYRBaseUnknown_var /*type*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsFactory::MakeSupport(VYRBaseUnknown_var /*type*/)
{
    return E_NOTIMPL;
}

bool VYREEnsFactory::IsAlreadyTyped()
{
    return false;
}
