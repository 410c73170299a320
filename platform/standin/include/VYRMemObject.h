// Base of every object of the in-memory platform: one identity, one reference count, audited while
// alive. Its query answers the identity, the interfaces the object offers itself (NativeInterface),
// and otherwise binds an extension through the dictionary for the object's late type.
// A class that also derives from platform interfaces states VYRMemObjectForward() so that every
// interface base shares this identity.
#pragma once

#include <string>

#include "VYRBaseUnknown.h"
#include "VYRTypes.h"

class VYRPLATFORM_API VYRMemObject : public VYRBaseUnknown {
public:
    explicit VYRMemObject(const char* lateType);
    ~VYRMemObject() override;

    HRESULT QueryInterface(const IID& iid, void** ppv) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    const char* IsA() const override;

    const char* GetLateType() const { return _LateType; }
    void SetLateType(const char* lateType) { _LateType = Interned(lateType); }

protected:
    // The interface pointer for iid when this object offers it itself, else null.
    virtual void* NativeInterface(const IID& iid) = 0;

private:
    // Late types are a few dozen names for the whole process: each object points to the one kept
    // text of its type.
    static const char* Interned(const char* lateType);
    const char* _LateType;
};

#define VYRMemObjectForward()                                                                                          \
    HRESULT QueryInterface(const IID& iid, void** ppv) override { return VYRMemObject::QueryInterface(iid, ppv); }     \
    unsigned long AddRef() override { return VYRMemObject::AddRef(); }                                                 \
    unsigned long Release() override { return VYRMemObject::Release(); }                                               \
    const char* IsA() const override { return VYRMemObject::IsA(); }                                                   \
    VYRMetaClass* GetMetaObject() const override { return VYRMemObject::GetMetaObject(); }                             \
    int IsAKindOf(const char* name) const override { return VYRMemObject::IsAKindOf(name); }                           \
    using VYRMemObject::operator new;                                                                                  \
    using VYRMemObject::operator delete;
