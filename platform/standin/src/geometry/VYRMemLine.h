// A point-direction line feature: from its point, the start length to the end length along its
// direction. A line made by the shape-design factory follows its point, direction and length
// parameters when it is computed again; a line made by the builders is fixed.
#pragma once

#include "VYRICkeParm.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRMathVector.h"
#include "geometry/VYRMemFeature.h"

class VYRMemLine : public VYRMemFeature, public VYRIGSMLinePtDir {
public:
    // A line from the point (a point feature) along the direction (a direction feature), its
    // lengths the values of the parameters (0 for an empty parameter or one without a value).
    // Null when the point or the direction is missing or not of those kinds, or an allocation fails.
    static VYRBaseUnknown_var Create(const VYRISpecObject_var& point, const VYRIGSMDirection_var& direction,
                                     const VYRICkeParm_var& start, const VYRICkeParm_var& end);
    // A fixed line; null for a null direction or when an allocation fails.
    static VYRBaseUnknown_var CreateFixed(const VYRMathVector& origin, const VYRMathVector& direction,
                                          double startLength, double endLength);
    VYRMemObjectForward()

    // VYRIGSMLinePtDir
    HRESULT Compute(int mode) override;
    HRESULT GetDirection(VYRMathVector& direction) override;
    HRESULT GetEnds(VYRMathVector& start, VYRMathVector& end) override;

    bool GiveDirection(VYRMathVector& direction) const override;
    VYRMathVector GetStart() const;
    VYRMathVector GetEnd() const;

    static VYRMemLine* From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemLine*>(object); }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemLine();
    // Reads the point, the direction and the lengths again from what the line was made of.
    void Recompute();
    static double LengthOf(const VYRICkeParm_var& parameter);

    VYRBaseUnknown_var _Point;      // the point feature, when made by the factory
    VYRBaseUnknown_var _Direction;  // the direction feature, when made by the factory
    VYRICkeParm_var _StartParameter;
    VYRICkeParm_var _EndParameter;

    VYRMathVector _Origin;
    VYRMathVector _Unit;  // the direction, of unit length
    double _StartLength;
    double _EndLength;
};
