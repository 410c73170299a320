// Walks a list of objects taken when the iterator was made; answers E_FAIL once they are exhausted.
#pragma once

#include <cstddef>
#include <vector>

#include "VYRIPLMObjectIterator.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemIterator : public VYRMemObject, public VYRIPLMObjectIterator {
public:
    VYRMemObjectForward()

    explicit VYRMemIterator(std::vector<VYRBaseUnknown_var> objects);
    static VYRMemRef<VYRMemIterator> Make(std::vector<VYRBaseUnknown_var> objects);

    HRESULT Next(VYRBaseUnknown_var& object) override;
    HRESULT NextObject(VYRBaseUnknown*& object) override;

    VYRIPLMObjectIterator* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::vector<VYRBaseUnknown_var> _Objects;
    std::size_t _Position;
};
