// A port (publication) of a reference: a name unique on its reference, a knowledge type, the
// object it points to, and attributes. Its update actor counts the updates it was asked for.
#pragma once

#include <string>
#include <string_view>

#include "VYRIAssemblyUpdateActor.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRMemAttributes.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"
#include "VYRMemType.h"
#include "VYRUnicodeString.h"
#include "core/VYRText.h"

class VYRMemReference;

class VYRMemPort : public VYRMemObject,
                   public VYRIPLMPort,
                   public VYRIEnsPLMEntity,
                   public VYRIEnsPLMAttrAccess,
                   public VYRIAssemblyUpdateActor {
public:
    VYRMemObjectForward()

    // A port of the owner, which holds it; ports of a section-routing type carry the five profile
    // attributes, without values.
    VYRMemPort(VYRMemReference* owner, VYRMemType* type, const std::string& name,
               const VYRILinkableObject_var& pointed);

    HRESULT GetName(VYRUnicodeString& name) override;
    HRESULT GetPointedObject(VYRILinkableObject_var& pointed) override;
    HRESULT SetPointedObject(const VYRILinkableObject_var& pointed) override;
    HRESULT GetPointer(VYRIPLMPortPointer_var& pointer) override;
    HRESULT GetOwner(VYRBaseUnknown_var& owner) override;

    bool IsSupport() override;
    bool IsEquipment() override;
    bool IsOtherEnsType() override;
    bool IsProfiledSection() override;

    HRESULT GetAttributeValue(const VYRUnicodeString& name, VYRICkeParm_var& parameter) override;
    HRESULT SetAttributeValue(const VYRUnicodeString& name, const VYRICkeParm_var& parameter) override;

    HRESULT Update(VYRBaseUnknown*& result) override;

    // Platform-side access, past the gate.
    std::string_view Name() const { return VYRText::Of(_Name); }
    VYRMemType* Type() const { return _Type.Get(); }
    VYRMemReference* Owner() const { return _Owner; }
    const VYRILinkableObject_var& Pointed() const { return _Pointed; }
    // Re-points the port, keeping the index of published elements up to date while it is attached.
    void Repoint(const VYRILinkableObject_var& pointed);
    VYRMemAttributes& Attributes() { return _Attributes; }
    int UpdateCount() const { return _UpdateCount; }
    bool IsSectionRouting() const;
    // Index entries: attaching publishes what the port points to, detaching withdraws it and
    // forgets the owner (a removed port belongs to no reference).
    void Attach();
    void Detach();
    // The identity of the element the port publishes: the target of a PLO, else the object itself.
    static const void* PublishedIdentity(const VYRILinkableObject_var& pointed);

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemReference* _Owner;  // the owner holds the port, so no reference back
    VYRMemRef<VYRMemType> _Type;
    VYRUnicodeString _Name;  // port names fit in the string itself
    VYRILinkableObject_var _Pointed;
    VYRMemAttributes _Attributes;
    int _UpdateCount;
    bool _Attached;
};
