#include "VYREnsHeap.h"

#include "VYRBaseUnknown.h"

void* VYREnsHeap::Allocate(std::size_t size) { return VYRBaseUnknown::operator new(size); }

void VYREnsHeap::Free(void* memory) { VYRBaseUnknown::operator delete(memory); }
