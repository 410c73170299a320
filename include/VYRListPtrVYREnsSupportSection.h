// A list of section pointers, positions counted from 1. It owns nothing: whoever fills it deletes
// the sections.
#pragma once

#include "VYRCollec.h"
#include "VYREnsExport.h"
#include "VYRRawCollPV.h"

// A forward declaration is enough, since only pointers are handled here; code that deletes the
// sections needs the full class.
class VYREnsSupportSection;

class VYRENS_API VYRListPtrVYREnsSupportSection {
public:
    VYRListPtrVYREnsSupportSection(int initialCapacity = 0);
    VYRListPtrVYREnsSupportSection(const VYRListPtrVYREnsSupportSection& other);
    VYRListPtrVYREnsSupportSection& operator=(const VYRListPtrVYREnsSupportSection& other);
    virtual ~VYRListPtrVYREnsSupportSection();

    int operator==(const VYRListPtrVYREnsSupportSection& other) const;
    int operator!=(const VYRListPtrVYREnsSupportSection& other) const;

    // Gives the slot itself, so assigning to it replaces the pointer in place; the section that
    // was there is not deleted and stays with its owner.
    VYREnsSupportSection*& operator[](int position);
    VYREnsSupportSection* operator[](int position) const;

    int Append(VYREnsSupportSection* section);
    int Append(const VYRListPtrVYREnsSupportSection& other);
    // The mode concerns the list's own memory, not the sections, which must be deleted separately.
    void RemoveAll(VYRCollec::MemoryHandling mode = VYRCollec::ReleaseAllocation);
    int RemoveNulls();
    void RemovePosition(int position);
    int RemovePosition(int position, unsigned int count);
    int RemoveDuplicates(VYRListPtrVYREnsSupportSection* removed = nullptr);
    int Size() const;

private:
    VYRRawCollPV _Collection;
};
