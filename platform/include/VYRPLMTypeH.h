// A handle on an extension type, leading to its knowledge type.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRPLMTypeH {
public:
    explicit VYRPLMTypeH(VYRIAdpExtType* type);
    ~VYRPLMTypeH();
    VYRPLMTypeH(const VYRPLMTypeH&) = delete;
    VYRPLMTypeH& operator=(const VYRPLMTypeH&) = delete;

    // The knowledge type (one reference for the caller).
    HRESULT GetIType(VYRIType*& type);

private:
    VYRBaseUnknown_var _Type;
};
