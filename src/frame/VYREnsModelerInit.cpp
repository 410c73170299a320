#include "VYREnsModelerInit.h"

#include "VYRPropertiesProvider.h"
#include "VYRString.h"

VYREnsImplementExtension(VYREnsModelerInit, VYRIPLMClientCoreModelerInitialisation,
                         "PLMEquipmentsAndSystemsDictionary_INIT", VYREnsTypes({}))

// The registration answers nothing and neither does the initialisation: a registration the
// platform did not make can be neither seen nor told here. Nothing is kept, so the next
// initialisation makes it again.
void VYREnsModelerInit::Initialise()
{
    const VYRString editorName("VYREditorEnsDevice");
    VYRPropertiesProvider::AddRZMEditorProperties(editorName);
}
