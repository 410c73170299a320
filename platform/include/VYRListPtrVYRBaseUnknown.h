// A list of raw component pointers, positions counted from 1. It adds and releases no reference.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRRawCollPV.h"

class VYRPLATFORM_API VYRListPtrVYRBaseUnknown {
public:
    VYRListPtrVYRBaseUnknown();
    virtual ~VYRListPtrVYRBaseUnknown();

    int Append(VYRBaseUnknown* p) { return _Raw.Append(p); }
    int Size() const { return _Raw.Size(); }
    VYRBaseUnknown* operator[](int position) const { return static_cast<VYRBaseUnknown*>(_Raw[position]); }
    int Locate(VYRBaseUnknown* p, int from = 1) const { return _Raw.Locate(p, from); }
    void RemoveAll(VYRCollec::MemoryHandling mode = VYRCollec::ReleaseAllocation) { _Raw.RemoveAll(mode); }

private:
    VYRRawCollPV _Raw;
};
