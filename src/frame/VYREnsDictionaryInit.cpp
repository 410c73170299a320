#include "VYREnsDictionaryInit.h"

VYREnsDictionaryInit::VYREnsDictionaryInit() : VYRObject("PLMEquipmentsAndSystemsDictionary_INIT", nullptr) {}

// The class allocator answers null instead of raising, and the new-expression then constructs nothing.
VYRBaseUnknown* VYREnsDictionaryInit::Create() { return new VYREnsDictionaryInit(); }
