#include "VYRPLMEnsSharedModelerKey.h"

// The key itself is created with the module's other load-time statics (VYREnsModuleRegistration.cpp),
// after every registration it must follow.

VYRPLMEnsSharedModelerKey& VYRPLMEnsSharedModelerKey::operator=(const VYRPLMEnsSharedModelerKey& /*other*/) = default;

VYRPLMEnsSharedModelerKey& VYRPLMEnsSharedModelerKey::operator=(VYRPLMEnsSharedModelerKey&& /*other*/) = default;
