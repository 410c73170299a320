/*
 * Gives an untyped pointer collection the interface of a list of section pointers. The operations
 * forward to the single collection member, and the casts back to the section type stay in the two
 * index operators. Nothing is checked or counted at this level, so positions, return values and
 * the memory handling mode mean what the collection makes of them.
 */
#include "VYRListPtrVYREnsSupportSection.h"

VYRListPtrVYREnsSupportSection::VYRListPtrVYREnsSupportSection(int initialCapacity) : _Collection(initialCapacity) {}

VYRListPtrVYREnsSupportSection::VYRListPtrVYREnsSupportSection(const VYRListPtrVYREnsSupportSection& other) = default;

VYRListPtrVYREnsSupportSection& VYRListPtrVYREnsSupportSection::operator=(const VYRListPtrVYREnsSupportSection& other)
{
    if (&other != this) _Collection = other._Collection;
    return *this;
}

VYRListPtrVYREnsSupportSection::~VYRListPtrVYREnsSupportSection() = default;

int VYRListPtrVYREnsSupportSection::operator==(const VYRListPtrVYREnsSupportSection& other) const
{
    // Both comparisons rest on the collection's inequality, so they cannot disagree.
    return (_Collection != other._Collection) ? 0 : 1;
}

int VYRListPtrVYREnsSupportSection::operator!=(const VYRListPtrVYREnsSupportSection& other) const
{
    return _Collection != other._Collection;
}

VYREnsSupportSection*& VYRListPtrVYREnsSupportSection::operator[](int position)
{
    // The cast names the collection's own slot, so list[i] = section replaces the stored entry.
    return reinterpret_cast<VYREnsSupportSection*&>(_Collection[position]);
}

VYREnsSupportSection* VYRListPtrVYREnsSupportSection::operator[](int position) const
{
    // Answers the pointer by value: the entry cannot be replaced through a const list, yet the
    // section stays modifiable.
    return static_cast<VYREnsSupportSection*>(_Collection[position]);
}

int VYRListPtrVYREnsSupportSection::Append(VYREnsSupportSection* section) { return _Collection.Append(section); }

int VYRListPtrVYREnsSupportSection::Append(const VYRListPtrVYREnsSupportSection& other)
{
    return _Collection.Append(other._Collection);
}

void VYRListPtrVYREnsSupportSection::RemoveAll(VYRCollec::MemoryHandling mode) { _Collection.RemoveAll(mode); }

int VYRListPtrVYREnsSupportSection::RemoveNulls() { return _Collection.RemoveNulls(); }

void VYRListPtrVYREnsSupportSection::RemovePosition(int position) { _Collection.RemovePosition(position); }

int VYRListPtrVYREnsSupportSection::RemovePosition(int position, unsigned int count)
{
    return _Collection.RemovePosition(position, count);
}

int VYRListPtrVYREnsSupportSection::RemoveDuplicates(VYRListPtrVYREnsSupportSection* removed)
{
    // The receiving list is optional; null must be tested before its member's address is taken.
    return _Collection.RemoveDuplicates(removed ? &removed->_Collection : nullptr);
}

int VYRListPtrVYREnsSupportSection::Size() const { return _Collection.Size(); }
