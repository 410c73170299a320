// Root of every component: reference counting, interface queries, meta-class access.
#pragma once

#include <cstddef>

#include "VYRTypes.h"

class VYRMetaClass;

class VYRPLATFORM_API VYRBaseUnknown {
public:
    VYRBaseUnknown();
    VYRBaseUnknown(const VYRBaseUnknown& other);
    VYRBaseUnknown& operator=(const VYRBaseUnknown& other);
    virtual ~VYRBaseUnknown();

    // A failed query answers a negative code and sets *ppv to null; a pointer handed out carries
    // one reference. The default answers CLSID_VYRBaseUnknown with the identity, the interface of
    // this object's meta-class with itself, and delegates everything else to the object this one
    // is bound to (bound implementations), or to the dictionary of extensions.
    virtual HRESULT QueryInterface(const IID& iid, void** ppv);
    virtual unsigned long AddRef();
    virtual unsigned long Release();

    virtual VYRMetaClass* GetMetaObject() const;
    virtual const char* IsA() const;
    virtual int IsAKindOf(const char* name) const;

    static VYRMetaClass* MetaObject();
    static const IID& ClassId();
    static const char* ClassName();

    // Allocation may fail: it then answers null and raises nothing.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

private:
    // Every interface of an object is a base of this class, so the state below is kept to what
    // fits beside the table pointer; a bound implementation's object is kept by the binding.
    unsigned int _RefCount;
    // The live-object audit's mark: 0 for an object it does not count (an interface base of an
    // object counted through another base), else the object's class in the audit.
    unsigned short _AuditClass;
    unsigned char _AuditProvisional;  // 1 while the class is the one it was counted in with
    unsigned char _IsBound;           // 1 for a bound implementation

    // The platform's own access to the state above (its binding, its audit, its introspection).
    friend class VYRBaseUnknownAccess;
};

typedef VYRBaseUnknown IUnknown;
