// Components known by name. The platform registers its own creators here (VYRInstantiateComponent
// finds them); creators that modules register with VYRFillDictionary::RegisterFunctionCreation are
// found with VYRFindCreationFunction.
#pragma once

#include "VYRDictionary.h"
#include "VYRTypes.h"

VYRPLATFORM_API void VYRRegisterComponent(const char* name, VYRCreationFunction creator);
// The creator registered under the name with RegisterFunctionCreation, or null.
VYRPLATFORM_API VYRCreationFunction VYRFindCreationFunction(const char* name);
