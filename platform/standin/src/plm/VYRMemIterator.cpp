#include "VYRMemIterator.h"

#include <utility>

#include "VYRFaultGate.h"
#include "VYRMemPort.h"

VYRMemIterator::VYRMemIterator(std::vector<VYRBaseUnknown_var> objects)
    : VYRMemObject("PLMObjectIterator"), _Objects(std::move(objects)), _Position(0)
{
}

VYRMemRef<VYRMemIterator> VYRMemIterator::Make(std::vector<VYRBaseUnknown_var> objects)
{
    return VYRMemRef<VYRMemIterator>::Adopt(new VYRMemIterator(std::move(objects)));
}

VYRMemRef<VYRMemIterator> VYRMemIterator::Make(std::shared_ptr<const std::vector<VYRMemRef<VYRMemPort>>> ports)
{
    VYRMemRef<VYRMemIterator> made = VYRMemRef<VYRMemIterator>::Adopt(new VYRMemIterator({}));
    if (made) made->_Ports = std::move(ports);
    return made;
}

std::size_t VYRMemIterator::Size() const { return _Ports ? _Ports->size() : _Objects.size(); }

VYRBaseUnknown* VYRMemIterator::At(std::size_t position) const
{
    if (_Ports) return static_cast<VYRMemObject*>((*_Ports)[position].Get());
    return _Objects[position].Ptr();
}

void* VYRMemIterator::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLMObjectIterator) return static_cast<VYRIPLMObjectIterator*>(this);
    return nullptr;
}

HRESULT VYRMemIterator::Next(VYRBaseUnknown_var& object)
{
    VYR_GATE("VYRIPLMObjectIterator::Next");
    object = nullptr;
    if (_Position >= Size()) return E_FAIL;
    object = At(_Position++);
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemIterator::NextObject(VYRBaseUnknown*& object)
{
    VYR_GATE("VYRIPLMObjectIterator::NextObject");
    object = nullptr;
    if (_Position >= Size()) return E_FAIL;
    object = At(_Position++);
    if (object) object->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
