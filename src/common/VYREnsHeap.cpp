/*
 * Passes allocation on to VYRBaseUnknown's own operators. Granted allocates the size and frees it
 * at once, so it reserves nothing.
 */
#include "VYREnsHeap.h"

#include "VYRBaseUnknown.h"

void* VYREnsHeap::Allocate(std::size_t size) { return VYRBaseUnknown::operator new(size); }

void VYREnsHeap::Free(void* memory) { VYRBaseUnknown::operator delete(memory); }

bool VYREnsHeap::Granted(std::size_t size)
{
    void* memory = Allocate(size);
    if (!memory) return false;
    Free(memory);
    return true;
}
