// The type of a PLM extension: its name, and the knowledge type it stands for.
#pragma once

#include <string>

#include "VYRIAdpExtType.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"
#include "VYRMemType.h"

class VYRMemExtType : public VYRMemObject, public VYRIAdpExtType {
public:
    VYRMemObjectForward()

    VYRMemExtType(const std::string& name, VYRMemType* knowledgeType);

    VYRUnicodeString GetName() override;

    VYRMemType* KnowledgeType() const { return _KnowledgeType.Get(); }
    VYRIAdpExtType* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::string _Name;
    VYRMemRef<VYRMemType> _KnowledgeType;
};
