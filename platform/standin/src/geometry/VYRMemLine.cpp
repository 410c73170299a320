/*
 * Builds lines and answers their ends and direction. A line is stored as an origin, a unit vector
 * and two signed lengths, and its ends are worked out from these when asked for. Create keeps
 * handles to its inputs and fills the stored values through Recompute; Compute runs the same path
 * again, and only then does a change in an input reach the line. CreateFixed writes the values
 * directly and leaves the handles null, which is how Recompute tells the two kinds apart.
 */
#include "geometry/VYRMemLine.h"

#include "VYRFaultGate.h"
#include "VYRICkeInst.h"
#include "geometry/VYRGeometryFactory.h"
#include "geometry/VYRMemDirection.h"
#include "geometry/VYRMemPoint.h"

namespace {
// The length is a true distance only while the vector has unit length. From (1,0,0) along (0,0,1),
// length 5 gives (1,0,5) and length -5 gives (1,0,-5).
VYRMathVector Along(const VYRMathVector& origin, const VYRMathVector& unit, double length)
{
    return VYRMathVector(origin.GetX() + length * unit.GetX(), origin.GetY() + length * unit.GetY(),
                         origin.GetZ() + length * unit.GetZ());
}
}  // namespace

VYRMemLine::VYRMemLine()
    : VYRMemFeature("GSMLinePtDir", VYRMemFeatureRole::PartFeature), _StartLength(0.0), _EndLength(0.0)
{
}

VYRBaseUnknown_var VYRMemLine::Create(const VYRISpecObject_var& point, const VYRIGSMDirection_var& direction,
                                      const VYRICkeParm_var& start, const VYRICkeParm_var& end)
{
    VYRMemPoint* pointFeature = VYRMemPoint::From(point.Ptr());
    if (!pointFeature) return VYRBaseUnknown_var();
    VYRMemDirection* directionFeature = VYRMemDirection::From(direction.Ptr());
    if (!directionFeature) return VYRBaseUnknown_var();

    VYRMemLine* line = new VYRMemLine();
    VYRBaseUnknown_var handle = VYRGeometryFactory::Own(line);
    // Past this check the raw pointer may be used, since the handle keeps the line alive until the
    // return.
    if (!handle) return handle;
    line->_Point = pointFeature->Handle();
    line->_Direction = directionFeature->Handle();
    line->_StartParameter = start;
    line->_EndParameter = end;
    // Must follow the four assignments: Recompute reads the origin, unit vector and lengths out of
    // those handles.
    line->Recompute();
    return handle;
}

VYRBaseUnknown_var VYRMemLine::CreateFixed(const VYRMathVector& origin, const VYRMathVector& direction,
                                           double startLength, double endLength)
{
    // A null vector cannot be brought to unit length, so it is refused before anything is
    // allocated.
    if (direction.Norm() == 0.0) return VYRBaseUnknown_var();
    VYRMemLine* line = new VYRMemLine();
    VYRBaseUnknown_var handle = VYRGeometryFactory::Own(line);
    if (!handle) return handle;
    line->_Origin = origin;
    // Makes the lengths independent of the vector given: with direction (0,0,2) and end length 10
    // the line ends 10 from the origin, not 20.
    line->_Unit = direction.Normalized();
    line->_StartLength = startLength;
    line->_EndLength = endLength;
    return handle;
}

HRESULT VYRMemLine::Compute(int mode)
{
    VYR_GATE_ACTION("VYRIGSMLinePtDir::Compute");
    VYR_JOURNAL("VYRIGSMLinePtDir::Compute " + std::to_string(mode));
    Recompute();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemLine::GetDirection(VYRMathVector& direction)
{
    VYR_GATE("VYRIGSMLinePtDir::GetDirection");
    direction = _Unit;
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemLine::GetEnds(VYRMathVector& start, VYRMathVector& end)
{
    VYR_GATE("VYRIGSMLinePtDir::GetEnds");
    start = GetStart();
    end = GetEnd();
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemLine::GiveDirection(VYRMathVector& direction) const
{
    direction = _Unit;
    return true;
}

VYRMathVector VYRMemLine::GetStart() const { return Along(_Origin, _Unit, _StartLength); }

VYRMathVector VYRMemLine::GetEnd() const { return Along(_Origin, _Unit, _EndLength); }

void VYRMemLine::Recompute()
{
    if (VYRMemPoint* point = VYRMemPoint::From(_Point.Ptr())) _Origin = point->GetPosition();
    if (VYRMemDirection* direction = VYRMemDirection::From(_Direction.Ptr())) _Unit = direction->GetVector();
    // LengthOf gives 0 for a null parameter, so going on would collapse both ends of a fixed line
    // onto its origin.
    if (!_Point) return;  // a fixed line keeps its lengths
    _StartLength = LengthOf(_StartParameter);
    _EndLength = LengthOf(_EndParameter);
}

// The line reads its parameters for itself: these calls are not the caller's.
double VYRMemLine::LengthOf(const VYRICkeParm_var& parameter)
{
    // Stays in force until the function returns, so it covers HasValue, GetValue and AsReal alike.
    VYRFaultGate::Suspension unseen;
    if (!parameter || !parameter->HasValue()) return 0.0;
    VYRICkeInst_var value = parameter->GetValue();
    if (!value) return 0.0;
    return value->AsReal();
}

void* VYRMemLine::NativeInterface(const IID& iid)
{
    // The cast selects the interface's own base within the object before the type is lost in
    // void*; a plain this could be a different address.
    if (iid == IID_VYRIGSMLinePtDir) return static_cast<VYRIGSMLinePtDir*>(this);
    return VYRMemFeature::NativeInterface(iid);
}
