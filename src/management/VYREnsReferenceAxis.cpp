#include "VYREnsReferenceAxis.h"

#include "VYREnsQuery.h"
#include "VYRError.h"
#include "VYRICkeParmFactory.h"
#include "VYRIGSMDirection.h"
#include "VYRIGSMFactory.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRIMechanicalFeature.h"
#include "VYRIPrtPart.h"
#include "VYRISpecObject.h"
#include "VYRPlane.h"

namespace {

// Reads the normal of a geometric plane: the read's status, or E_FAIL when the object offers no
// VYRPlane.
HRESULT ReadNormal(const VYRPlane_var& plane, VYRMathVector& normal)
{
    if (!plane) return E_FAIL;
    VYRMathVector origin;
    return plane->GetOriginAndNormal(origin, normal);
}

// Finds the first position of the reference planes whose normal is parallel to the given one, or
// the size of the list plus one when none is. An element that is no plane is passed by; a plane
// whose normal cannot be read fails the search with the read's status, since passing it by could
// take the plane for parallel to none.
HRESULT FindParallelReferencePlane(const VYRListValVYRISpecObject_var& referencePlanes, const VYRMathVector& normal,
                                   int& parallel)
{
    for (int position = 1; position <= referencePlanes.Size(); ++position) {
        VYRPlane_var referencePlane(referencePlanes[position]);
        if (!referencePlane) continue;
        VYRMathVector referenceNormal;
        const HRESULT status = ReadNormal(referencePlane, referenceNormal);
        if (FAILED(status)) return status;
        if (referenceNormal.IsParallel(normal) != 1) continue;
        parallel = position;
        return S_OK;
    }
    parallel = referencePlanes.Size() + 1;
    return S_OK;
}

// Builds the line through the point parallel to the plane (steps after the factory is found):
// the point's part and reference planes are given; answers the line, or a failure.
HRESULT BuildAxis(const VYRIGSMFactory_var& factory, const VYRBaseUnknown_var& container,
                  const VYRISpecObject_var& pointFeature, VYRBaseUnknown* plane,
                  const VYRListValVYRISpecObject_var& referencePlanes, VYRIGSMLinePtDir_var& axis,
                  VYREnsReferenceAxis::Features* built)
{
    // Each feature is noted the moment it exists, so that a platform error raised by a later step
    // still leaves it known.
    auto note = [built](const VYRBaseUnknown_var& feature) {
        if (built && !!feature) built->push_back(feature);
    };

    VYRPlane_var planeGeometry;
    HRESULT status = VYREnsQuery::Into(plane, planeGeometry);
    if (status != S_OK || !planeGeometry) return FAILED(status) ? status : E_FAIL;

    VYRMathVector normal;
    status = ReadNormal(planeGeometry, normal);
    if (FAILED(status)) return status;
    if (referencePlanes.Size() == 0) return E_FAIL;
    int parallel = 0;
    status = FindParallelReferencePlane(referencePlanes, normal, parallel);
    if (FAILED(status)) return status;

    // One start and one end length serve both lines; a container without a parameter factory
    // leaves both empty.
    VYRICkeParmFactory_var parameters(container);
    VYRICkeParm_var start, end;
    if (parameters) {
        start = parameters->CreateLength("StLen", 0.0);
        if (!start) return E_FAIL;
        end = parameters->CreateLength("EnLen", 0.02);
        if (!end) return E_FAIL;
    }

    // Of the part's orthogonal reference planes, the normal of one not parallel to the plane lies in it.
    int chosen = parallel == 1 ? 2 : 1;
    if (chosen > referencePlanes.Size()) return E_FAIL;
    VYRIGSMDirection_var direction = factory->CreateDirection(referencePlanes[chosen]);
    note(direction);
    if (!pointFeature || !direction) return E_FAIL;
    VYRIGSMLinePtDir_var line = factory->CreateLine(pointFeature, direction, start, end, 1, VYRISpecObject_var());
    note(line);
    if (!line) return E_FAIL;
    line->Compute(0);  // computed, so that it can be projected

    // Parallel to no reference plane: the direction is that of the line projected onto the plane. A
    // projection step that comes back empty keeps the first line, the documented fallback.
    if (parallel == 4) {
        VYRISpecObject_var projection = factory->CreateProject(VYRISpecObject_var(line), VYRISpecObject_var(plane),
                                                               VYRIGSMDirection_var(), true, 0);
        note(projection);
        VYRIGSMDirection_var projected;
        if (projection) projected = factory->CreateDirection(projection);
        note(projected);
        VYRIGSMLinePtDir_var second;
        if (projected) second = factory->CreateLine(pointFeature, projected, start, end, 1, VYRISpecObject_var());
        note(second);
        if (second) line = second;  // the first line is left in the part
    }

    return VYREnsQuery::Into(line, axis);
}

// Everything of the reference axis inside the error scope.
HRESULT CreateAxisInScope(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line,
                          VYREnsReferenceAxis::Features* built)
{
    if (!point || !plane || !line) return E_FAIL;

    // The features are made through the factory of the point's container, or the plane's.
    VYRISpecObject_var pointFeature(point);
    VYRISpecObject_var containerOwner = pointFeature ? pointFeature : VYRISpecObject_var(plane);
    VYRBaseUnknown_var container;
    if (containerOwner) container = containerOwner->GetFeatureContainer();
    VYRIGSMFactory_var factory(container);
    if (!factory) return E_FAIL;

    VYRISpecObject_var part;
    VYRListValVYRISpecObject_var referencePlanes;
    VYRIMechanicalFeature_var mechanical(point);
    if (mechanical) part = mechanical->GetPart();
    VYRIPrtPart_var partPlanes(part);
    if (partPlanes) referencePlanes = partPlanes->ListReferencePlanes();

    VYRIGSMLinePtDir_var axis;
    HRESULT status = BuildAxis(factory, container, pointFeature, plane, referencePlanes, axis, built);

    // The part is brought up to date whether or not a line was made.
    if (part) part->Update(VYRBaseUnknown_var());
    if (!axis) return SUCCEEDED(status) ? E_FAIL : status;

    *line = axis.Ptr();
    (*line)->AddRef();  // the caller's reference
    return status;
}

}  // namespace

HRESULT VYREnsReferenceAxis::Create(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line,
                                    Features* built)
{
    VYRXHContext scope;
    return CreateAxisInScope(point, plane, line, built);
}
