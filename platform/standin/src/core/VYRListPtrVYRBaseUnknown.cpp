#include "VYRListPtrVYRBaseUnknown.h"

// Defined here so that the list's virtual table lives in the platform's library alone.
VYRListPtrVYRBaseUnknown::VYRListPtrVYRBaseUnknown() {}

VYRListPtrVYRBaseUnknown::~VYRListPtrVYRBaseUnknown() {}
