// The feature container of a part: the shape-design factory that adds features to the part, and
// the parameter factory (volatile parameters of the parameter dictionary).
//
// Like a feature, it holds a plain back link to its part, which owns it and clears the link when
// it ends; a container that outlives its part creates nothing.
#pragma once

#include "VYRICkeParmFactory.h"
#include "VYRIGSMFactory.h"
#include "VYRMemObject.h"

class VYRMemPart;

class VYRMemFeatureContainer : public VYRMemObject, public VYRIGSMFactory, public VYRICkeParmFactory {
public:
    // Null when an allocation fails.
    static VYRBaseUnknown_var Create(VYRMemPart* part);
    VYRMemObjectForward()

    // VYRIGSMFactory
    VYRIGSMDirection_var CreateDirection(const VYRISpecObject_var& element) override;
    VYRIGSMLinePtDir_var CreateLine(const VYRISpecObject_var& point, const VYRIGSMDirection_var& direction,
                                    const VYRICkeParm_var& start, const VYRICkeParm_var& end, int orientation,
                                    const VYRISpecObject_var& support) override;
    VYRISpecObject_var CreateProject(const VYRISpecObject_var& element, const VYRISpecObject_var& support,
                                     const VYRIGSMDirection_var& direction, bool normal, int option) override;

    // VYRICkeParmFactory
    VYRICkeParm_var CreateString(const VYRUnicodeString& name, const VYRUnicodeString& value) override;
    VYRICkeParm_var CreateLength(const VYRUnicodeString& name, double value) override;
    VYRICkeParm_var CreateInteger(const VYRUnicodeString& name, int value) override;

    void Detach() { _Part = nullptr; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    explicit VYRMemFeatureContainer(VYRMemPart* part);
    static VYRICkeParmFactory_var VolatileFactory();

    VYRMemPart* _Part;
};
