// Every geometry operation can be made to fail through the fault gate, and a failed creation
// leaves the part as it was.
#include <functional>
#include <vector>

#include "GeometryTest.h"
#include "VYREsbGeometricalServices.h"
#include "VYRIMechanicalFeature.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrtPart.h"
#include "VYRMathLine.h"
#include "VYRMathPlane.h"

namespace {

// Drives geometry calls through the fault gate and checks that each one reports failure or raises
// as told. The fixture adds ready-made inputs to the part, and each operation is wrapped in a
// function answering whether it succeeded, so one loop can run it undisturbed, failing and
// raising. Failed creations are judged by the part's feature count. The part-making test stands
// outside the fixture, because it opens a session of its own for each allocation it makes fail.
class GeometryFaultTest : public GeometryTest {
protected:
    void SetUp() override
    {
        // The part and both factories used below are set by the base fixture.
        GeometryTest::SetUp();
        point_ = VYRModel::Point(part_, {0, 0, 0});
        plane_ = VYRModel::Plane(part_, {0, 0, 0}, {1, 1, 1});
        axis_ = VYRModel::AxisSystem(part_, {0, 0, 0});
        start_ = Length("StLen", 0.0);
        end_ = Length("EnLen", 0.02);
        direction_ = factory_->CreateDirection(VYRISpecObject_var(VYRModel::ReferencePlane(part_, 2)));
        // Built from the point, the direction and both lengths, so it has to come after them.
        line_ = factory_->CreateLine(VYRISpecObject_var(point_), direction_, start_, end_, 1, VYRISpecObject_var());
        ASSERT_TRUE(line_);
    }

    // These handles refer to objects in the part, so they are released before the base fixture
    // lets go of the part and the session.
    void TearDown() override
    {
        point_ = plane_ = axis_ = nullptr;
        start_ = end_ = nullptr;
        direction_ = nullptr;
        line_ = nullptr;
        GeometryTest::TearDown();
    }

    VYRBaseUnknown_var point_, plane_, axis_;
    VYRICkeParm_var start_, end_;
    VYRIGSMDirection_var direction_;
    VYRIGSMLinePtDir_var line_;
};

// One call reduced to a yes or no. An exception is not caught inside, so the raising case can be
// seen from outside.
struct Operation {
    const char* name;  // as the gate knows it
    std::function<bool()> succeeds;
};

TEST_F(GeometryFaultTest, EveryGeometryOperationFailsThroughTheGate)
{
    // Converted once, before the gate is armed, so that the functions below contain little besides
    // the call under test.
    VYRISpecObject_var part(part_);
    VYRISpecObject_var point(point_);
    VYRPlane_var plane(plane_);
    // Receive results that nobody reads; the operations share them because only success or failure
    // counts.
    VYRMathVector a, b;
    VYRMathPlane math;
    VYRMathLine crossing;
    // Each name must be the one the gate uses for the call, or the fault will not fire. Each
    // function runs three times, so it must be repeatable: removing an object, for example, makes
    // a new point every time.
    const std::vector<Operation> operations = {
        {"VYRISpecObject::GetFeatureContainer", [&] { return !!part->GetFeatureContainer(); }},
        {"VYRISpecObject::Update", [&] { return part->Update(VYRBaseUnknown_var()) >= 0; }},
        {"VYRIMechanicalFeature::GetPart", [&] { return !!VYRIMechanicalFeature_var(point_)->GetPart(); }},
        {"VYRIPrtPart::ListReferencePlanes", [&] { return VYRIPrtPart_var(part_)->ListReferencePlanes().Size() == 3; }},
        {"VYRPlane::GetMathPlane", [&] { return SUCCEEDED(plane->GetMathPlane(math)); }},
        {"VYRPlane::GetOriginAndNormal", [&] { return SUCCEEDED(plane->GetOriginAndNormal(a, b)); }},
        {"VYRIGSMFactory::CreateDirection", [&] { return !!factory_->CreateDirection(VYRISpecObject_var(plane_)); }},
        {"VYRIGSMFactory::CreateLine",
         [&] { return !!factory_->CreateLine(point, direction_, start_, end_, 1, VYRISpecObject_var()); }},
        {"VYRIGSMFactory::CreateProject",
         [&] {
             return !!factory_->CreateProject(VYRISpecObject_var(line_), VYRISpecObject_var(plane_),
                                              VYRIGSMDirection_var(), true, 0);
         }},
        {"VYRICkeParmFactory::CreateLength", [&] { return !!parameters_->CreateLength("EnLen", 0.02); }},
        {"VYRIGSMDirection::GetDirection", [&] { return SUCCEEDED(direction_->GetDirection(a)); }},
        {"VYRIGSMLinePtDir::Compute", [&] { return SUCCEEDED(line_->Compute(0)); }},
        {"VYRIGSMLinePtDir::GetDirection", [&] { return SUCCEEDED(line_->GetDirection(a)); }},
        {"VYRIGSMLinePtDir::GetEnds", [&] { return SUCCEEDED(line_->GetEnds(a, b)); }},
        {"VYRIMf3DAxisSystem::GetOrigin", [&] { return SUCCEEDED(VYRIMf3DAxisSystem_var(axis_)->GetOrigin(a)); }},
        {"VYRIPrdLinkableObjectMediator::GetGeometry",
         [&] {
             // Starts empty on each run, so a geometry from an earlier run cannot pass for a
             // result of this one.
             VYRILinkableObject_var geometry;
             return SUCCEEDED(VYRIPrdLinkableObjectMediator_var(point_)->GetGeometry(geometry)) && !!geometry;
         }},
        {"VYREsbGeometricalServices::RemoveObject",
         [&] {
             return SUCCEEDED(
                 VYREsbGeometricalServices::RemoveObject(VYRISpecObject_var(VYRModel::Point(part_, {0, 0, 0})), true));
         }},
        {"VYRMathPlane::Intersect",
         [&] {
             // Intersect reports a crossing as 0. The default XY plane and the plane with normal X
             // do cross, so any other value means failure.
             return VYRMathPlane().Intersect(VYRMathPlane({0, 0, 0}, {1, 0, 0}), crossing) == 0;
         }},
        {"VYRMathPlane::GetNormal",
         [&] {
             // GetNormal is judged by its result, not a status, so failure has to show as a vector
             // of length 0. A vector shared with other runs could still hold an earlier normal.
             VYRMathVector normal;
             VYRMathPlane().GetNormal(normal);
             return normal.Norm() > 0;
         }},
        {"VYRMathVector::IsParallel", [&] { return VYRMathVector(0, 0, 1).IsParallel(VYRMathVector(0, 0, -1)) == 1; }},
        {"VYRMathVector::IsOrthogonal",
         [&] { return VYRMathVector(0, 0, 1).IsOrthogonal(VYRMathVector(1, 0, 0)) == 1; }},
    };

    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Proves that the inputs are good; otherwise a refusal under the fault could have another
        // cause.
        ASSERT_TRUE(operation.succeeds()) << "the operation must work when nothing is armed";

        VYRFaultGate::Arm(operation.name, 1, VYRFaultMode::Status);
        EXPECT_FALSE(operation.succeeds());
        EXPECT_TRUE(VYRFaultGate::Fired());

        // The same call is armed again, now to throw; VYRError has to reach the caller unchanged
        // in type.
        VYRFaultGate::Arm(operation.name, 1, VYRFaultMode::Raise);
        EXPECT_THROW(operation.succeeds(), VYRError);
        EXPECT_TRUE(VYRFaultGate::Fired());
        // The next operation begins with an undisturbed run, so nothing may stay armed.
        VYRFaultGate::Disarm();
    }
}

// A creation whose allocation fails answers null and adds nothing to the part.
TEST_F(GeometryFaultTest, FailedAllocationCreatesNothing)
{
    VYRISpecObject_var point(point_);
    // The names here only label the trace; the fault below is chosen by its mode and not by these
    // names.
    const std::vector<Operation> creations = {
        {"direction", [&] { return !!factory_->CreateDirection(VYRISpecObject_var(plane_)); }},
        {"line", [&] { return !!factory_->CreateLine(point, direction_, start_, end_, 1, VYRISpecObject_var()); }},
        {"projection",
         [&] {
             return !!factory_->CreateProject(VYRISpecObject_var(line_), VYRISpecObject_var(plane_),
                                              VYRIGSMDirection_var(), true, 0);
         }},
        {"length parameter", [&] { return !!parameters_->CreateLength("EnLen", 0.02); }},
    };
    for (const Operation& creation : creations) {
        SCOPED_TRACE(creation.name);
        // Read anew for each creation, so the comparison concerns that creation alone.
        const int before = VYRModel::FeatureCount(part_);
        VYRFaultGate::Arm("", 1, VYRFaultMode::Allocation);
        EXPECT_FALSE(creation.succeeds());
        EXPECT_TRUE(VYRFaultGate::Fired());
        // The gate is opened again before the features are counted, to keep the counting out of
        // the fault's reach.
        VYRFaultGate::Disarm();
        EXPECT_EQ(VYRModel::FeatureCount(part_), before);
    }
}

}  // namespace

namespace {

// A part whose making fails at any allocation (the part, its container, one of its reference
// planes) leaves nothing behind; once every allocation succeeds the part is whole.
TEST(PartMaking, FailedAllocationAtAnyStepLeavesNothingAlive)
{
    // A difference is measured rather than zero, so objects alive before this test do not matter.
    const int baseline = VYRAudit::LiveCount();
    bool fired = true;
    // Moves the failing allocation one step further each time and stops at the first run that the
    // fault does not reach. If making a part took five allocations, runs 1 to 5 would fire and run
    // 6 would check the whole part.
    for (long n = 1; fired; ++n) {
        // Ends the test if the fault keeps firing, as the loop has no other limit.
        ASSERT_LT(n, 200);
        {
            // The inner block destroys the part and reference handles and then the session, so all
            // of them are gone when the live objects are counted.
            VYRSession session;
            // Armed after the session is open, so n counts from the making of the reference and
            // its part.
            VYRFaultGate::Arm("", n, VYRFaultMode::Allocation);
            VYRBaseUnknown_var reference = VYRModel::Reference("Bracket");
            fired = VYRFaultGate::Fired();
            VYRFaultGate::Disarm();
            // Fetched with the gate disarmed; in a run where the fault fired, no claim is made
            // about the part.
            VYRBaseUnknown_var part = VYRModel::PartOf(reference);
            if (!fired) {
                ASSERT_TRUE(part);
                EXPECT_EQ(VYRIPrtPart_var(part)->ListReferencePlanes().Size(), 3);
            }
        }
        EXPECT_EQ(VYRAudit::LiveCount(), baseline) << "allocation " << n << " left alive:\n" << VYRAudit::Report();
    }
}

}  // namespace
