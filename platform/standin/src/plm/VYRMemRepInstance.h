// A representation instance of a reference: holds the reference's part and is the context in which
// PLOs of the part's elements are built.
#pragma once

#include <string>

#include "VYRBaseUnknown_var.h"
#include "VYRILinkableObject.h"
#include "VYRMemObject.h"

class VYRMemRepInstance : public VYRMemObject, public VYRILinkableObject {
public:
    VYRMemObjectForward()

    VYRMemRepInstance(const std::string& name, const VYRBaseUnknown_var& part);

    const std::string& Name() const { return _Name; }
    const VYRBaseUnknown_var& Part() const { return _Part; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::string _Name;
    VYRBaseUnknown_var _Part;
};
