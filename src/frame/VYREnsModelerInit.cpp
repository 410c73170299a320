#include "VYREnsModelerInit.h"

#include "VYRPropertiesProvider.h"
#include "VYRString.h"

VYREnsImplementExtension(VYREnsModelerInit, VYRIPLMClientCoreModelerInitialisation,
                         "PLMEquipmentsAndSystemsDictionary_INIT", VYREnsTypes({}))

void VYREnsModelerInit::Initialise()
{
    const VYRString editorName("VYREditorEnsDevice");
    VYRPropertiesProvider::AddRZMEditorProperties(editorName);
}
