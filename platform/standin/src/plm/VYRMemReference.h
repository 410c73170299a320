// A PLM reference: its ports (in creation order, names unique), its attributes (every reference
// carries "V_discipline" and "V_Ens_SubType"), its representation instances and the PLM extension
// objects attached to it. Its kind comes from the type its "V_discipline" names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIPLMPorts.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPrdObject.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRMemAttributes.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemExtension;
class VYRMemPort;
class VYRMemRepInstance;
class VYRMemType;

class VYRMemReference : public VYRMemObject,
                        public VYRIPrdObject,
                        public VYRIPLMPorts,
                        public VYRIEnsPLMEntity,
                        public VYRIEnsPLMAttrAccess,
                        public VYRIPLMRepInstances,
                        public VYRIPsiPLMPropertiesForApplication {
public:
    VYRMemObjectForward()

    explicit VYRMemReference(const std::string& name);
    ~VYRMemReference() override;

    bool IsReference() override;
    HRESULT GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid) override;

    HRESULT ListPorts(VYRIPLMObjectIterator*& iterator) override;
    HRESULT GetPortByName(const VYRUnicodeString& name, VYRBaseUnknown_var& port) override;
    HRESULT CreatePort(const VYRIType_var& type, const VYRUnicodeString& name, const VYRBaseUnknown* attributes,
                       const VYRILinkableObject_var& pointed, VYRBaseUnknown_var& port,
                       const VYRBaseUnknown* context) override;
    HRESULT RemovePortByName(const VYRUnicodeString& name) override;

    bool IsSupport() override;
    bool IsEquipment() override;
    bool IsOtherEnsType() override;
    bool IsProfiledSection() override;

    HRESULT GetAttributeValue(const VYRUnicodeString& name, VYRICkeParm_var& parameter) override;
    HRESULT SetAttributeValue(const VYRUnicodeString& name, const VYRICkeParm_var& parameter) override;

    HRESULT GetNumberOfRepInstances(int& count) override;
    HRESULT ListRepInstances(VYRIPLMObjectIterator*& iterator) override;

    HRESULT SetValue(VYRIValue* value) override;

    // Platform-side access, past the gate.
    VYRBaseUnknown* Identity() { return static_cast<VYRBaseUnknown*>(static_cast<VYRMemObject*>(this)); }
    const std::string& Name() const { return _Name; }
    VYRMemAttributes& Attributes() { return _Attributes; }
    // A new port, or null when the name is empty or taken, or the allocation failed.
    VYRMemPort* AddPort(VYRMemType* type, const std::string& name, const VYRILinkableObject_var& pointed);
    VYRMemPort* FindPort(std::string_view name) const;
    bool RemovePort(std::string_view name);
    typedef std::vector<VYRMemRef<VYRMemPort>> PortList;
    const PortList& Ports() const { return _Ports; }
    void AddRepInstance(VYRMemRepInstance* repInstance);
    VYRMemRepInstance* FirstRepInstance() const;
    void AddExtension(VYRMemExtension* extension);
    const std::vector<VYRMemRef<VYRMemExtension>>& Extensions() const { return _Extensions; }
    // The type "V_discipline" names, when it is known.
    VYRMemType* Discipline() const;
    // Whether the discipline is the named type or derives from it.
    bool DisciplineDerives(const char* typeName) const;

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::string _Name;
    VYRMemAttributes _Attributes;
    PortList _Ports;
    // Keyed by each port's own name, which stays as it is while the port is attached.
    std::unordered_map<std::string_view, VYRMemPort*> _PortsByName;
    std::vector<VYRMemRef<VYRMemRepInstance>> _RepInstances;
    std::vector<VYRMemRef<VYRMemExtension>> _Extensions;
};
