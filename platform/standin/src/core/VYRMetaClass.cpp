/*
 * Describes classes at run time: name, kind, identifier, parent and the late type they extend.
 * Interfaces arrive through the public constructor with an identifier, while implementations come
 * from fct_RetrieveMetaObject and borrow the identifier of their interface's meta-class. Every
 * meta-class enters the registry's full list, and named ones also enter its map by name, which the
 * lookups use.
 */
#include "VYRMetaClass.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "VYRConveniences.h"
#include "VYRJournal.h"
#include "VYRRegistry.h"

struct VYRMetaClassData {
    std::string Name;
    int Kind = 0;
    IID Iid = {};
    // Tells a meta-class that was given an identifier from one that was not, since Iid is
    // zero-filled by default and cannot show the difference itself.
    bool HasIid = false;
    VYRMetaClass* Parent = nullptr;
    VYRMetaClass* Second = nullptr;
    VYRMetaClass* InterfaceMeta = nullptr;
    std::string LateType;
    std::string FrameworkName;
    std::size_t InstanceSize = 0;
};

namespace {

const IID s_NoIid = {};

}  // namespace

// The identifier and the name are copied: the module that creates an interface's meta-class may
// be unloaded while the meta-class lives on.
VYRMetaClass::VYRMetaClass(const IID* iid, const char* name, VYRMetaClass* parent, VYRMetaClass* second, int kind)
    : _Data(new VYRMetaClassData())
{
    _Data->Name = name ? name : "";
    _Data->Kind = kind;
    if (iid) {
        _Data->Iid = *iid;
        _Data->HasIid = true;
    }
    _Data->Parent = parent;
    _Data->Second = second;
    VYRRegistry::Get().AllMetaClasses.push_back(this);
    // The newest meta-class takes over the name; an older one with the same name stays in
    // AllMetaClasses only.
    if (!_Data->Name.empty()) VYRRegistry::Get().MetaClasses[_Data->Name] = this;
}

// Leaves the name empty and out of the map by name; the two static functions that use it fill in
// both.
VYRMetaClass::VYRMetaClass() : _Data(new VYRMetaClassData()) { VYRRegistry::Get().AllMetaClasses.push_back(this); }

VYRMetaClass::~VYRMetaClass()
{
    VYRRegistry& registry = VYRRegistry::Get();
    std::erase(registry.AllMetaClasses, this);
    auto found = registry.MetaClasses.find(_Data->Name);
    // The name may belong to a newer meta-class by now, and that entry must survive this
    // destruction.
    if (found != registry.MetaClasses.end() && found->second == this) registry.MetaClasses.erase(found);
    delete _Data;
}

VYRMetaClass* VYRMetaClass::fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                                   VYRMetaClass* interfaceMeta, const char* lateType,
                                                   const char* frameworkName, std::size_t instanceSize)
{
    if (!className || !*className) return nullptr;
    VYR_JOURNAL(std::string("fct_RetrieveMetaObject ") + className);
    auto& metas = VYRRegistry::Get().MetaClasses;
    auto found = metas.find(className);
    if (found != metas.end()) {
        // A module loaded again hands its interface's meta-class anew; serve that one.
        if (interfaceMeta) found->second->_Data->InterfaceMeta = interfaceMeta;
        // For a known name the kind, late type, framework and size passed in are ignored; the
        // values of the first description stay.
        return found->second;
    }
    VYRMetaClass* meta = new VYRMetaClass();
    // The class's own operator new is noexcept and returns null when memory runs out; the
    // constructor is then skipped and null arrives here.
    if (!meta) return nullptr;
    meta->_Data->Name = className;
    meta->_Data->Kind = kind;
    meta->_Data->InterfaceMeta = interfaceMeta;
    meta->_Data->LateType = lateType ? lateType : "";
    meta->_Data->FrameworkName = frameworkName ? frameworkName : "";
    meta->_Data->InstanceSize = instanceSize;
    metas[className] = meta;
    return meta;
}

VYRMetaClass* VYRMetaClass::fct_FindMetaObject(const char* name)
{
    if (!name || !*name) return nullptr;
    auto& metas = VYRRegistry::Get().MetaClasses;
    auto found = metas.find(name);
    if (found != metas.end()) return found->second;
    // An unknown name is a late type that nothing has described yet.
    VYRMetaClass* meta = new VYRMetaClass();
    if (!meta) return nullptr;
    meta->_Data->Name = name;
    meta->_Data->Kind = DataExtension;
    metas[name] = meta;
    return meta;
}

void VYRMetaClass::SetExtensionOf(VYRMetaClass* lateType)
{
    if (!lateType) return;
    VYR_JOURNAL("SetExtensionOf " + _Data->Name + " " + lateType->_Data->Name);
    VYRRegistry& registry = VYRRegistry::Get();
    // The late type is kept by name, and the entry carries the module being loaded so that Forget
    // can remove it when that module goes.
    registry.Extensions.push_back({this, lateType->_Data->Name, registry.Loading()});
}

// Looks at its own name, then at the interface's meta-class, then at the parent, each recursively.
// An implementation of VYRIType thus answers 1 for "VYRIType" and, through that interface's
// parent, for the name of VYRBaseUnknown's meta-class. The second parent is not followed.
int VYRMetaClass::IsAKindOf(const char* name) const
{
    if (!name) return 0;
    if (_Data->Name == name) return 1;
    if (_Data->InterfaceMeta && _Data->InterfaceMeta->IsAKindOf(name)) return 1;
    if (_Data->Parent && _Data->Parent->IsAKindOf(name)) return 1;
    return 0;
}

void VYRMetaClass::SetFWname(const char* frameworkName) { _Data->FrameworkName = frameworkName ? frameworkName : ""; }

const char* VYRMetaClass::IsA() const { return _Data->Name.c_str(); }

const IID& VYRMetaClass::GetClassId() const
{
    // An own identifier wins over the interface's. With neither, the result is the zero-filled
    // s_NoIid, never a dangling reference.
    if (_Data->HasIid) return _Data->Iid;
    if (_Data->InterfaceMeta) return _Data->InterfaceMeta->GetClassId();
    return s_NoIid;
}

VYRMetaClass* VYRMetaClass::GetParent() const { return _Data->Parent; }

int VYRMetaClass::GetTypeOfClass() const { return _Data->Kind; }

const char* VYRMetaClass::GetFWname() const { return _Data->FrameworkName.c_str(); }

VYRMetaClass* VYRMetaClassAccess::InterfaceMeta(const VYRMetaClass* meta) { return meta->_Data->InterfaceMeta; }

// A late type can come from the description given at creation or from SetExtensionOf, so both are
// checked. The extension list allows one implementation to extend several late types.
int VYRMetaClassAccess::Extends(const VYRMetaClass* meta, const char* lateType)
{
    if (!lateType || !*lateType) return 0;
    if (meta->_Data->LateType == lateType) return 1;
    for (const VYRRegistry::Extension& extension : VYRRegistry::Get().Extensions)
        if (extension.Implementation == meta && extension.LateType == lateType) return 1;
    return 0;
}

int VYRMetaClassAccess::Implements(const VYRMetaClass* meta, const IID& iid)
{
    const VYRMetaClassData* data = meta->_Data;
    // With an own identifier the search climbs the parents; without one it moves to the
    // interface's meta-class and climbs from there, so an implementation also answers for the
    // parents of its interface.
    if (data->HasIid) {
        if (data->Iid == iid) return 1;
        return data->Parent ? Implements(data->Parent, iid) : 0;
    }
    return data->InterfaceMeta ? Implements(data->InterfaceMeta, iid) : 0;
}

// Must stay paired with the operator delete below, which hands the memory back with free.
void* VYRMetaClass::operator new(std::size_t size) noexcept { return std::malloc(size); }

void VYRMetaClass::operator delete(void* p) noexcept { std::free(p); }
