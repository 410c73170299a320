// Meta-classes: one per interface, per implementation class and per late type, created once and
// then found by name. An implementation's meta-class knows the interface it implements and the
// late types it extends (its own and those added with SetExtensionOf).
#pragma once

#include <cstddef>

#include "VYRTypes.h"

enum ENUMTypeOfClass {
    Implementation = 1,
    DataExtension = 2,
    CacheExtension = 3,
    CodeExtension = 4,
    TransientExtension = 5,
    Interface = 8
};

class VYRMetaClassData;

class VYRPLATFORM_API VYRMetaClass {
public:
    // An interface's meta-class: its identifier, name, parent interface, an optional second
    // meta-class, and the kind of class (Interface).
    VYRMetaClass(const IID* iid, const char* name, VYRMetaClass* parent, VYRMetaClass* second, int kind);
    ~VYRMetaClass();
    VYRMetaClass(const VYRMetaClass&) = delete;
    VYRMetaClass& operator=(const VYRMetaClass&) = delete;

    // An implementation's meta-class, created on the first call for that class name and found
    // by name afterwards.
    static VYRMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                                VYRMetaClass* interfaceMeta, const char* lateType,
                                                const char* frameworkName, std::size_t instanceSize);
    // The meta-class of a class, interface or late type by name; late types are created on demand.
    static VYRMetaClass* fct_FindMetaObject(const char* name);

    // Makes the implementation serve one further late type.
    void SetExtensionOf(VYRMetaClass* lateType);
    int IsAKindOf(const char* name) const;
    void SetFWname(const char* frameworkName);

    const char* IsA() const;        // the class name
    const IID& GetClassId() const;  // an interface's identifier; for an implementation, its interface's
    VYRMetaClass* GetParent() const;
    int GetTypeOfClass() const;
    const char* GetFWname() const;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

private:
    // The platform's own introspection of a meta-class's data.
    friend class VYRMetaClassAccess;

    VYRMetaClass();
    VYRMetaClassData* _Data;
};
