#include "VYREnsNames.h"

// The constants themselves are defined with the module's other load-time statics, whose order
// is fixed in one place (VYREnsModuleRegistration.cpp). An object of this class holds nothing.

VYREnsNames::VYREnsNames() = default;

VYREnsNames::VYREnsNames(const VYREnsNames& /*other*/) = default;

VYREnsNames::~VYREnsNames() = default;

VYREnsNames& VYREnsNames::operator=(const VYREnsNames& /*other*/) = default;
