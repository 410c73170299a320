#include "VYREnsDictionaryInit.h"

VYREnsDictionaryInit::VYREnsDictionaryInit() : VYRObject("PLMEquipmentsAndSystemsDictionary_INIT", nullptr) {}

// Constant-initialised, so set before any static of the library is built.
bool VYREnsDictionaryInit::_LoadingIncomplete = false;

// The class allocator answers null instead of raising, and the new-expression then constructs nothing.
VYRBaseUnknown* VYREnsDictionaryInit::Create()
{
    if (_LoadingIncomplete) return nullptr;
    return new VYREnsDictionaryInit();
}
