// A platform object of a named type; the dictionary binds extensions of that type to it.
// (It stands for the platform's object with its event-subscriber and implementation-adapter facets.)
#pragma once

#include <string>

#include "VYRBaseUnknown.h"

class VYRPLATFORM_API VYRObject : public VYRBaseUnknown {
public:
    VYRObject(const char* typeName, const char* secondName);
    ~VYRObject() override;

    HRESULT QueryInterface(const IID& iid, void** ppv) override;
    const char* GetTypeName() const { return _TypeName.c_str(); }

private:
    std::string _TypeName;
    std::string _SecondName;
};
