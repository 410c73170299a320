// Implementation of the marker VYRIEnsAlreadyExtended on equipment and support objects. It has no
// behaviour: being bound to an object is what it tells.
#pragma once

#include "VYREnsImplementation.h"
#include "VYRIEnsAlreadyExtended.h"

class VYREEnsAlreadyExtended : public VYRIEnsAlreadyExtended {
    VYREnsDeclareImplementation(VYREEnsAlreadyExtended)
};
