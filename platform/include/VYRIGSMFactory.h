// The shape-design factory of a part's feature container. Each creation answers null on failure.
#pragma once

#include "VYRPlatformTypes.h"

// Creates features that build on one another: CreateDirection turns an element into a direction,
// which CreateLine and CreateProject then take as input.
class VYRPLATFORM_API VYRIGSMFactory : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIGSMFactory)

public:
    virtual VYRIGSMDirection_var CreateDirection(const VYRISpecObject_var& element) = 0;
    // The two lengths are parameter handles, not numbers, so they have to be made first;
    // VYRICkeParmFactory::CreateLength makes one from a name and a real.
    virtual VYRIGSMLinePtDir_var CreateLine(const VYRISpecObject_var& point, const VYRIGSMDirection_var& direction,
                                            const VYRICkeParm_var& start, const VYRICkeParm_var& end, int orientation,
                                            const VYRISpecObject_var& support) = 0;
    virtual VYRISpecObject_var CreateProject(const VYRISpecObject_var& element, const VYRISpecObject_var& support,
                                             const VYRIGSMDirection_var& direction, bool normal, int option) = 0;
};
