// Initialisation of the Equipments and Systems modeler, bound to the dictionary's initialisation
// object: registers the editor properties of the equipment device editor.
#pragma once

#include "VYREnsImplementation.h"
#include "VYRPLMClientCoreModelerInitialisationAdaptor.h"

class VYREnsModelerInit : public VYRPLMClientCoreModelerInitialisationAdaptor {
    VYREnsDeclareImplementation(VYREnsModelerInit)

public:
    // Registers the editor properties again on every call; nothing is kept.
    void Initialise() override;
};
