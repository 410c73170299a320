#include "VYREEnsAlreadyExtended.h"

VYREnsImplementExtension(VYREEnsAlreadyExtended, VYRIEnsAlreadyExtended, "PCCMemPLMEnsRefEquipment",
                         VYREnsTypes({"PCCMemPLMEnsRefSupport", "PCCMemSharedEquipmentPart", "PCCMemSharedSupportPart"}),
                         CreateBOAVYRIEnsAlreadyExtendedVYREEnsAlreadyExtended)

VYREEnsAlreadyExtended::VYREEnsAlreadyExtended() {}

VYREEnsAlreadyExtended::~VYREEnsAlreadyExtended() {}
