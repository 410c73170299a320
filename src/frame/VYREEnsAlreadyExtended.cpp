/*
 * Ties the marker to four equipment and support types, with no methods to define.
 */
#include "VYREEnsAlreadyExtended.h"

VYREnsImplementExtension(VYREEnsAlreadyExtended, VYRIEnsAlreadyExtended, "PCCMemPLMEnsRefEquipment",
                         VYREnsTypes({"PCCMemPLMEnsRefSupport", "PCCMemSharedEquipmentPart",
                                      "PCCMemSharedSupportPart"}))
