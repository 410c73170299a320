/*
 * Steps once through a fixed list, with _Position as the index of the next object. Next and
 * NextObject share that index, so mixing them still yields each entry once. With two entries, the
 * third call answers E_FAIL and the index stays at 2.
 */
#include "VYRMemIterator.h"

#include <utility>

#include "VYRFaultGate.h"

VYRMemIterator::VYRMemIterator(std::vector<VYRBaseUnknown_var> objects)
    : VYRMemObject("PLMObjectIterator"), _Objects(std::move(objects)), _Position(0)
{
}

VYRMemRef<VYRMemIterator> VYRMemIterator::Make(std::vector<VYRBaseUnknown_var> objects)
{
    return VYRMemRef<VYRMemIterator>::Adopt(new VYRMemIterator(std::move(objects)));
}

void* VYRMemIterator::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLMObjectIterator) return static_cast<VYRIPLMObjectIterator*>(this);
    return nullptr;
}

HRESULT VYRMemIterator::Next(VYRBaseUnknown_var& object)
{
    VYR_GATE("VYRIPLMObjectIterator::Next");
    // Cleared first, so an exhausted iterator leaves an empty handle behind.
    object = nullptr;
    if (_Position >= _Objects.size()) return E_FAIL;
    object = _Objects[_Position++].Ptr();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemIterator::NextObject(VYRBaseUnknown*& object)
{
    VYR_GATE("VYRIPLMObjectIterator::NextObject");
    object = nullptr;
    if (_Position >= _Objects.size()) return E_FAIL;
    object = _Objects[_Position++].Ptr();
    // A raw pointer carries no count of its own, so the caller's reference is added here; the
    // caller must release it.
    if (object) object->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
