// Walks a list of objects taken when the iterator was made; answers E_FAIL once they are exhausted.
// The list is its own, or a reference's ports as they were, shared until the reference changes them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "VYRIPLMObjectIterator.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemPort;

class VYRMemIterator : public VYRMemObject, public VYRIPLMObjectIterator {
public:
    VYRMemObjectForward()

    explicit VYRMemIterator(std::vector<VYRBaseUnknown_var> objects);
    static VYRMemRef<VYRMemIterator> Make(std::vector<VYRBaseUnknown_var> objects);
    static VYRMemRef<VYRMemIterator> Make(std::shared_ptr<const std::vector<VYRMemRef<VYRMemPort>>> ports);

    HRESULT Next(VYRBaseUnknown_var& object) override;
    HRESULT NextObject(VYRBaseUnknown*& object) override;

    VYRIPLMObjectIterator* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::size_t Size() const;
    VYRBaseUnknown* At(std::size_t position) const;

    std::vector<VYRBaseUnknown_var> _Objects;
    std::shared_ptr<const std::vector<VYRMemRef<VYRMemPort>>> _Ports;
    std::size_t _Position;
};
