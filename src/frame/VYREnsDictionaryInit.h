// The initialisation object of the Equipments and Systems dictionary. The client core creates it
// through the creator registered under "PLMEquipmentsAndSystemsDictionary_INIT"; its type name
// makes the platform bind VYREnsModelerInit to it. It holds nothing of its own.
#pragma once

#include "VYRObject.h"

class VYREnsDictionaryInit : public VYRObject {
public:
    VYREnsDictionaryInit();
    ~VYREnsDictionaryInit() override = default;

    // The registered creator: a new initialisation object, or null when allocation fails.
    static VYRBaseUnknown* Create();
};
