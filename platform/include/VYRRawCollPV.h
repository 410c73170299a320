// A raw collection of void pointers, positions counted from 1. It owns no pointed object.
#pragma once

#include <vector>

#include "VYRCollec.h"
#include "VYRTypes.h"

class VYRPLATFORM_API VYRRawCollPV {
public:
    explicit VYRRawCollPV(int initialCapacity = 0);
    VYRRawCollPV(const VYRRawCollPV& other);
    VYRRawCollPV& operator=(const VYRRawCollPV& other);
    virtual ~VYRRawCollPV();

    int operator==(const VYRRawCollPV& other) const;
    int operator!=(const VYRRawCollPV& other) const;

    void*& operator[](int position);
    void* operator[](int position) const;

    int Append(void* pointer);
    int Append(const VYRRawCollPV& other);
    void RemoveAll(VYRCollec::MemoryHandling mode = VYRCollec::ReleaseAllocation);
    int RemoveNulls();  // the number removed
    void RemovePosition(int position);
    int RemovePosition(int position, unsigned int count);   // the number removed
    int RemoveDuplicates(VYRRawCollPV* removed = nullptr);  // the number removed; appends them to removed
    int Size() const;
    int Locate(void* pointer, int from = 1) const;  // position, or 0 when absent

private:
    std::vector<void*> _Items;
};
