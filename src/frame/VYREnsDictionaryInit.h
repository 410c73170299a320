// The initialisation object of the Equipments and Systems dictionary. The client core creates it
// through the creator registered under "PLMEquipmentsAndSystemsDictionary_INIT"; its type name
// makes the platform bind VYREnsModelerInit to it. It holds nothing of its own.
#pragma once

#include "VYRObject.h"

class VYREnsDictionaryInit : public VYRObject {
public:
    VYREnsDictionaryInit();
    ~VYREnsDictionaryInit() override = default;

    // The registered creator: a new initialisation object, or null when allocation fails or when
    // the library's loading left a step undone, so that initialising the dictionary then fails.
    static VYRBaseUnknown* Create();

    // Records that a step of the library's loading was left undone.
    static void LoadingLeftAStepUndone() { _LoadingIncomplete = true; }
    static bool LoadingIncomplete() { return _LoadingIncomplete; }

private:
    static bool _LoadingIncomplete;
};
