// The reference axis of a section: a short point-direction line through the point, parallel to the
// plane, built in the point's part.
#include <string>

#include "VYRModuleTest.h"
#include "VYRTestStatuses.h"

#include "VYREnsServices.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRMathVector.h"
#include "VYRModel.h"

namespace {

constexpr double kTolerance = 1e-9;

void ExpectNear(const VYRMathVector& actual, const VYRMathVector& expected)
{
    EXPECT_NEAR(actual.GetX(), expected.GetX(), kTolerance);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), kTolerance);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kTolerance);
}

// Calls of a platform operation in the journal (the gate's own entry, one per call).
int Calls(const std::string& operation)
{
    int count = 0;
    for (const std::string& entry : VYRJournal::Entries())
        if (entry == operation) ++count;
    return count;
}

VYRMathVector Plus(const VYRMathVector& a, const VYRMathVector& b, double scale)
{
    return VYRMathVector(a.GetX() + scale * b.GetX(), a.GetY() + scale * b.GetY(), a.GetZ() + scale * b.GetZ());
}

class ReferenceAxisTest : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        reference_ = VYRModel::Reference("Holder");
        part_ = VYRModel::PartOf(reference_);
        ASSERT_TRUE(part_);
    }

    void TearDown() override
    {
        part_ = nullptr;
        reference_ = nullptr;
        VYRModuleTest::TearDown();
    }

    // Builds the axis; the line comes back in a handle (the caller's reference released).
    HRESULT Build(const VYRBaseUnknown_var& point, const VYRBaseUnknown_var& plane, VYRIGSMLinePtDir_var& line)
    {
        VYRIGSMLinePtDir* raw = nullptr;
        HRESULT status = VYREnsServices::CreateTheReferenceAxis(point, plane, &raw);
        line = vyrtest::Adopt<VYRIGSMLinePtDir_var>(raw);
        return status;
    }

    // The line starts at the point and ends 0.02 along its (unit) direction.
    void ExpectLineFromPoint(const VYRIGSMLinePtDir_var& line, const VYRMathVector& at, VYRMathVector& direction)
    {
        ASSERT_TRUE(line);
        ASSERT_EQ(line->GetDirection(direction), S_OK);
        direction = direction.Normalized();
        VYRMathVector start, end;
        ASSERT_EQ(line->GetEnds(start, end), S_OK);
        ExpectNear(start, at);
        ExpectNear(end, Plus(at, direction, 0.02));
    }

    VYRBaseUnknown_var reference_;
    VYRBaseUnknown_var part_;
};

TEST_F(ReferenceAxisTest, PlaneParallelToAReferencePlaneGivesTheNormalOfAnother)
{
    struct Case {
        const char* name;
        VYRMathVector planeNormal;
        VYRMathVector expectedDirection;
    };
    // Reference planes 1, 2, 3: XY (normal Z), YZ (normal X), ZX (normal Y).
    const Case cases[] = {
        {"parallel to the first: the second's normal", {0, 0, 1}, {1, 0, 0}},
        {"parallel to the second: the first's normal", {1, 0, 0}, {0, 0, 1}},
        {"parallel to the third: the first's normal", {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VYRMathVector at(0.5, -0.25, 2.0);
        VYRBaseUnknown_var point = VYRModel::Point(part_, at);
        VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), c.planeNormal);

        VYRJournal::Start();
        VYRIGSMLinePtDir_var line;
        EXPECT_EQ(Build(point, plane, line), S_OK);
        VYRJournal::Stop();

        VYRMathVector direction;
        ExpectLineFromPoint(line, at, direction);
        EXPECT_EQ(direction.IsParallel(c.expectedDirection), 1);
        EXPECT_EQ(Calls("VYRIGSMFactory::CreateProject"), 0);
        EXPECT_EQ(Calls("VYRIGSMFactory::CreateLine"), 1);
        EXPECT_EQ(Calls("VYRISpecObject::Update"), 1);
        EXPECT_TRUE(VYRModel::PartHolds(part_, line));
    }
}

TEST_F(ReferenceAxisTest, ObliquePlaneTakesTheProjectedDirectionAndTheLineLiesInThePlane)
{
    const VYRMathVector at(0.1, 0.2, 0.3);
    const VYRMathVector normal = VYRMathVector(1, 1, 1).Normalized();
    VYRBaseUnknown_var point = VYRModel::Point(part_, at);
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, at, normal);

    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    EXPECT_EQ(Build(point, plane, line), S_OK);
    VYRJournal::Stop();

    // The first line follows the first reference plane's normal (Z); its projection onto the
    // plane is Z less its component along the plane's normal.
    VYRMathVector direction;
    ExpectLineFromPoint(line, at, direction);
    const VYRMathVector z(0, 0, 1);
    const VYRMathVector projected = Plus(z, normal, -z.DotProduct(normal));
    EXPECT_EQ(direction.IsParallel(projected), 1);
    EXPECT_NEAR(direction.DotProduct(normal), 0.0, kTolerance);
    VYRMathVector start, end;
    ASSERT_EQ(line->GetEnds(start, end), S_OK);
    EXPECT_NEAR(end.DotProduct(normal) - at.DotProduct(normal), 0.0, kTolerance);  // the end stays in the plane

    EXPECT_EQ(Calls("VYRIGSMFactory::CreateProject"), 1);
    EXPECT_EQ(Calls("VYRIGSMFactory::CreateLine"), 2);
    EXPECT_EQ(Calls("VYRICkeParmFactory::CreateLength"), 2);  // both lines share the lengths
}

// Both lines of the projection path are built from the point with the parameters "StLen" and
// "EnLen", the integer 1 and no support; only the first is computed, with 0; the projection is
// normal (true), option 0, with no direction of its own.
TEST_F(ReferenceAxisTest, LinesAreBuiltFromTheTwoLengthsWithTheFixedArguments)
{
    const VYRMathVector at(0.1, 0.2, 0.3);
    VYRBaseUnknown_var point = VYRModel::Point(part_, at);
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, at, VYRMathVector(1, 1, 1).Normalized());

    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    ASSERT_EQ(Build(point, plane, line), S_OK);
    VYRJournal::Stop();

    const std::vector<std::string> lines = VYRJournal::Matching("VYRIGSMFactory::CreateLine ");
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& entry : lines) {
        SCOPED_TRACE(entry);
        EXPECT_NE(entry.find(" StLen EnLen 1 <none>"), std::string::npos);
        EXPECT_EQ(entry.rfind(" StLen EnLen 1 <none>"), entry.size() - std::string(" StLen EnLen 1 <none>").size());
    }
    EXPECT_EQ(VYRJournal::Matching("VYRIGSMLinePtDir::Compute "),
              (std::vector<std::string>{"VYRIGSMLinePtDir::Compute 0"}));
    const std::vector<std::string> projections = VYRJournal::Matching("VYRIGSMFactory::CreateProject ");
    ASSERT_EQ(projections.size(), 1u);
    const std::string tail = " <none> true 0";
    EXPECT_EQ(projections[0].rfind(tail), projections[0].size() - tail.size()) << projections[0];
}

TEST_F(ReferenceAxisTest, PointOutsideAnyPartGivesNoLineAndNoPartUpdate)
{
    VYRBaseUnknown_var point = VYRModel::LoosePoint(VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0));
    const int features = VYRModel::FeatureCount(part_);

    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    EXPECT_EQ(Build(point, plane, line), E_FAIL);
    VYRJournal::Stop();

    EXPECT_FALSE(line);
    EXPECT_EQ(Calls("VYRISpecObject::Update"), 0);
    EXPECT_EQ(VYRModel::FeatureCount(part_), features);
}

TEST_F(ReferenceAxisTest, MissingArgumentFailsWithoutTouchingTheOutArgument)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0));
    VYRIGSMLinePtDir* line = nullptr;
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(nullptr, plane, &line), E_FAIL);
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(point, nullptr, &line), E_FAIL);
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(point, plane, nullptr), E_FAIL);
    EXPECT_EQ(line, nullptr);
}

TEST_F(ReferenceAxisTest, RaisedPlatformErrorComesOutUnchanged)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 1, 1));
    const HRESULT raised = vyrtest::kInjected;
    const int depth = VYRXHContext::Depth();

    // Raised in the middle of the projection path, with lines and directions already made.
    VYRFaultGate::Arm("VYRIGSMFactory::CreateProject", 1, VYRFaultMode::Raise, raised);
    VYRIGSMLinePtDir* line = nullptr;
    try {
        VYREnsServices::CreateTheReferenceAxis(point, plane, &line);
        ADD_FAILURE() << "the platform error did not come out";
    } catch (const VYRError& error) {
        EXPECT_EQ(error.GetStatus(), raised);
        EXPECT_STREQ(error.GetMessage(), "fault injected in VYRIGSMFactory::CreateProject");
    }
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(VYRXHContext::Depth(), depth);  // the error scope is closed on the way out
}

}  // namespace
