// Marker interface: an equipment or support object that answers it has already been extended by
// this module. It declares no operation of its own; answering it is all it says.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYREnsExport.h"
#include "VYRMetaClass.h"

extern VYRENS_API const IID IID_VYRIEnsAlreadyExtended;

class VYRENS_API VYRIEnsAlreadyExtended : public VYRBaseUnknown {
public:
    VYRIEnsAlreadyExtended();
    VYRIEnsAlreadyExtended(const VYRIEnsAlreadyExtended& other);
    virtual ~VYRIEnsAlreadyExtended();
    VYRIEnsAlreadyExtended& operator=(const VYRIEnsAlreadyExtended& other);

    // The interface's meta-class, created and registered on first use.
    static VYRMetaClass* MetaObject();
    static const IID& ClassId();
    static const char* ClassName();

    // Null until the first call of MetaObject.
    static VYRMetaClass* meta_object;
};

// Handle on the marker interface of an object: null when the object does not answer it.
class VYRENS_API VYRIEnsAlreadyExtended_var : public VYRBaseUnknown_var {
public:
    VYRIEnsAlreadyExtended_var();
    VYRIEnsAlreadyExtended_var(IUnknown* object);
    VYRIEnsAlreadyExtended_var(const VYRBaseUnknown_var& other);
    VYRIEnsAlreadyExtended_var(const VYRIEnsAlreadyExtended_var& other);
    ~VYRIEnsAlreadyExtended_var() override;

    VYRIEnsAlreadyExtended_var& operator=(IUnknown* object);
    VYRIEnsAlreadyExtended_var& operator=(const VYRBaseUnknown_var& other);
    VYRIEnsAlreadyExtended_var& operator=(const VYRIEnsAlreadyExtended_var& other);

    // Raises the platform error when the handle is null.
    VYRIEnsAlreadyExtended* operator->() const;
    operator VYRIEnsAlreadyExtended*() const;
    VYRIEnsAlreadyExtended* Ptr() const;

    // Holds the object's marker interface, or null when the object lacks it.
    void __CastTo(IUnknown* object);
};
