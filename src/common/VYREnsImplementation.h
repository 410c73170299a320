// What every implementation class of the module repeats, written once: its meta-class, retrieved
// on first use and cached; IsA and IsAKindOf answered from it; the constructor function; and the
// exported creation function that hands the platform the meta-class, the interface identifier and
// the constructor function.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "VYRBaseUnknown.h"
#include "VYRDictionary.h"
#include "VYREnsExport.h"
#include "VYRMetaClass.h"

// Lists the further late types of an implementation inside the macro below.
#define VYREnsTypes(...) __VA_ARGS__

// Retrieves an implementation's meta-class once: on the first call it is created by the platform
// and declared an extension of each further late type, in order; afterwards the cache answers.
VYRMetaClass* VYREnsRetrieveImplementationMeta(VYRMetaClass*& cache, const char* className, VYRMetaClass* interfaceMeta,
                                               const char* lateType, std::initializer_list<const char*> furtherTypes,
                                               std::size_t instanceSize);

#define VYREnsDeclareImplementation(Class)                                                                             \
public:                                                                                                                \
    VYRMetaClass* GetMetaObject() const override;                                                                      \
    const char* IsA() const override;                                                                                  \
    int IsAKindOf(const char* name) const override;                                                                    \
    static VYRMetaClass* MetaObject();                                                                                 \
    static VYRBaseUnknown* Construct();                                                                                \
                                                                                                                       \
private:                                                                                                               \
    static VYRMetaClass* _MetaClass;

// The exported creation function of an implementation: "CreateBOA", the interface, the class.
#define VYREnsCreationFunction(Interface, Class) CreateBOA##Interface##Class

// Defines, in the class's source file, what VYREnsDeclareImplementation declares, and the
// exported creation function VYREnsCreationFunction(Interface, Class). The constructor function
// allocates with VYRBaseUnknown's class allocator, which answers null instead of raising; the
// new-expression then constructs nothing and the platform receives null.
#define VYREnsImplementExtension(Class, Interface, LateType, FurtherTypes)                                             \
    VYRMetaClass* Class::_MetaClass = nullptr;                                                                         \
    VYRMetaClass* Class::MetaObject()                                                                                  \
    {                                                                                                                  \
        return VYREnsRetrieveImplementationMeta(_MetaClass, #Class, Interface::MetaObject(), LateType, FurtherTypes,   \
                                                sizeof(Class));                                                        \
    }                                                                                                                  \
    VYRMetaClass* Class::GetMetaObject() const { return MetaObject(); }                                                \
    const char* Class::IsA() const { return MetaObject()->IsA(); }                                                     \
    int Class::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); }                             \
    VYRBaseUnknown* Class::Construct() { return new Class(); }                                                         \
    extern "C" VYRENS_API VYRBaseUnknown* VYREnsCreationFunction(Interface, Class)(VYRBaseUnknown * object,            \
                                                                                   VYRBaseUnknown * context)           \
    {                                                                                                                  \
        return ToCreateBOA(object, context, Class::MetaObject(), Interface::ClassId(), &Class::Construct);             \
    }
