// A knowledge type of the session's type tree: its name, its parent, the package that defines it,
// and whether the platform itself defines it.
#pragma once

#include <string>

#include "VYRIType.h"
#include "VYRMemObject.h"

class VYRMemType : public VYRMemObject, public VYRIType {
public:
    VYRMemObjectForward()

    // The parent is kept by the session as long as this type.
    VYRMemType(const std::string& name, VYRMemType* parent, const std::string& package, bool platformDefined);

    VYRUnicodeString GetName() override;
    VYRCke::Boolean IsKindOf(const VYRIType_var& type) override;

    const std::string& Name() const { return _Name; }
    const std::string& Package() const { return _Package; }
    VYRMemType* Parent() const { return _Parent; }
    bool IsPlatformDefined() const { return _PlatformDefined; }
    // Whether this type is the other one or derives from it.
    bool Derives(const VYRMemType* other) const;
    // This type, or its first ancestor that the platform defines; null when there is none.
    VYRMemType* FirstPlatformDefined();

    VYRIType* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::string _Name;
    VYRMemType* _Parent;
    std::string _Package;
    bool _PlatformDefined;
};
