#include "VYREnsHeap.h"

#include "VYRBaseUnknown.h"

bool VYREnsHeap::Granted(std::size_t size)
{
    void* memory = VYRBaseUnknown::operator new(size);
    if (!memory) return false;
    VYRBaseUnknown::operator delete(memory);
    return true;
}
