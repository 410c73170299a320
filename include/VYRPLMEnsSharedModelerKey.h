// The module's client-core key, created by the client core when the library loads.
#pragma once

#include "VYREnsExport.h"
#include "VYRString.h"

class VYRENS_API VYRPLMEnsSharedModelerKey {
public:
    VYRPLMEnsSharedModelerKey& operator=(const VYRPLMEnsSharedModelerKey& other);
    VYRPLMEnsSharedModelerKey& operator=(VYRPLMEnsSharedModelerKey&& other);

    static const VYRString key;
};
