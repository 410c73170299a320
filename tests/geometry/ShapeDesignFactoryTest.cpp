// The shape-design factory of a part's container: directions, point-direction lines and the
// projection of a line onto a plane, with their real geometry.
#include <cmath>
#include <vector>

#include "GeometryTest.h"
#include "VYRIMechanicalFeature.h"

namespace {

using ShapeDesignFactoryTest = GeometryTest;

TEST_F(ShapeDesignFactoryTest, DirectionOfAPlaneIsItsNormalAndOfALineItsDirection)
{
    struct Case {
        const char* what;
        VYRBaseUnknown_var element;
        VYRMathVector expected;
    };
    // The expected values are unit vectors: (0, 3, 4) has length 5 and gives (0, 0.6, 0.8), and
    // (0, -2, 0) keeps its sense as (0, -1, 0).
    const std::vector<Case> cases = {
        {"the YZ reference plane", VYRModel::ReferencePlane(part_, 2), {1, 0, 0}},
        {"an oblique plane", VYRModel::Plane(part_, {1, 1, 1}, {0, 3, 4}), {0, 0.6, 0.8}},
        {"a line", VYRModel::Line(part_, {0, 0, 0}, {0, -2, 0}), {0, -1, 0}},
    };
    // Taken after the table is filled, because building its plane and line already added two
    // features. What the loop adds is then one direction for each case, 3 in all.
    const int before = VYRModel::FeatureCount(part_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VYRIGSMDirection_var direction = factory_->CreateDirection(VYRISpecObject_var(c.element));
        EXPECT_VECTOR_NEAR(DirectionOf(direction), c.expected.GetX(), c.expected.GetY(), c.expected.GetZ());
        EXPECT_TRUE(VYRModel::PartHolds(part_, direction));
    }
    EXPECT_EQ(VYRModel::FeatureCount(part_), before + 3);

    // Elements without a direction give none.
    EXPECT_FALSE(factory_->CreateDirection(VYRISpecObject_var(VYRModel::Point(part_, {0, 0, 0}))));
    EXPECT_FALSE(factory_->CreateDirection(VYRISpecObject_var(VYRModel::AxisSystem(part_, {0, 0, 0}))));
    EXPECT_FALSE(factory_->CreateDirection(VYRISpecObject_var()));
    // The 5 are the three directions plus the point and the axis system built as arguments just
    // above. The three calls that gave nothing left no feature behind.
    EXPECT_EQ(VYRModel::FeatureCount(part_), before + 5);
}

// The line runs from point + start * direction to point + end * direction; an empty parameter
// counts as 0, and Compute follows new parameter values.
TEST_F(ShapeDesignFactoryTest, LineKnowsWhereItStartsAndEnds)
{
    // The point lies off the origin on all three axes, so a line that ignored it would be noticed.
    // The direction is Z, the normal of reference plane 1, which is why only the Z of the ends
    // differs between the cases.
    VYRISpecObject_var point(VYRModel::Point(part_, {0.1, 0.2, 0.3}));
    VYRIGSMDirection_var up = factory_->CreateDirection(VYRISpecObject_var(VYRModel::ReferencePlane(part_, 1)));

    struct Case {
        const char* what;
        VYRICkeParm_var start, end;
        double startZ, endZ;
    };
    // Each expected Z is 0.3 plus the parameter: with -0.01 and 0.05 the line runs from 0.29 to
    // 0.35. A negative start lies behind the point.
    const std::vector<Case> cases = {
        {"from the point", Length("StLen", 0.0), Length("EnLen", 0.02), 0.3, 0.32},
        {"both offset", Length("StLen", -0.01), Length("EnLen", 0.05), 0.29, 0.35},
        {"no start parameter", VYRICkeParm_var(), Length("EnLen", 0.02), 0.3, 0.32},
        {"no parameters", VYRICkeParm_var(), VYRICkeParm_var(), 0.3, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VYRIGSMLinePtDir_var line = factory_->CreateLine(point, up, c.start, c.end, 1, VYRISpecObject_var());
        ASSERT_TRUE(line);
        VYRMathVector start, end, direction;
        ASSERT_EQ(line->GetEnds(start, end), S_OK);
        EXPECT_VECTOR_NEAR(start, 0.1, 0.2, c.startZ);
        EXPECT_VECTOR_NEAR(end, 0.1, 0.2, c.endZ);
        // The direction holds even in the last case, where both ends fall on the point, so it
        // cannot be worked out from the ends.
        ASSERT_EQ(line->GetDirection(direction), S_OK);
        EXPECT_VECTOR_NEAR(direction, 0, 0, 1);
        EXPECT_EQ(VYRIMechanicalFeature_var(line)->GetPart(), VYRISpecObject_var(part_));
    }

    // The handle to the end parameter is kept because the line goes on using that same parameter:
    // setting it to 0.07 and computing again moves the tip to 0.3 + 0.07 = 0.37.
    VYRICkeParm_var end = Length("EnLen", 0.02);
    VYRIGSMLinePtDir_var line = factory_->CreateLine(point, up, Length("StLen", 0.0), end, 1, VYRISpecObject_var());
    ASSERT_TRUE(line);
    ASSERT_EQ(end->ValuateFromReal(0.07), S_OK);
    EXPECT_EQ(line->Compute(0), S_OK);
    VYRMathVector start, tip;
    ASSERT_EQ(line->GetEnds(start, tip), S_OK);
    EXPECT_VECTOR_NEAR(tip, 0.1, 0.2, 0.37);
}

TEST_F(ShapeDesignFactoryTest, LineNeedsAPointAndADirection)
{
    VYRISpecObject_var point(VYRModel::Point(part_, {0, 0, 0}));
    VYRISpecObject_var plane(VYRModel::ReferencePlane(part_, 1));
    VYRIGSMDirection_var direction = factory_->CreateDirection(plane);
    // Counted after the direction is created, since a direction is itself a feature of the part.
    // Any later growth could then only come from the refused calls.
    const int before = VYRModel::FeatureCount(part_);
    VYRICkeParm_var start = Length("StLen", 0.0), end = Length("EnLen", 0.02);

    EXPECT_FALSE(factory_->CreateLine(VYRISpecObject_var(), direction, start, end, 1, VYRISpecObject_var()));
    // The plane is a valid spec object of the part, so it is refused for its kind and not for
    // being empty.
    EXPECT_FALSE(factory_->CreateLine(plane, direction, start, end, 1, VYRISpecObject_var()));
    EXPECT_FALSE(factory_->CreateLine(point, VYRIGSMDirection_var(), start, end, 1, VYRISpecObject_var()));
    EXPECT_EQ(VYRModel::FeatureCount(part_), before);
}

// A line along X projected onto the plane of normal (1, 1, 1): its direction is X less its part
// along the normal, and a line along that direction keeps its distance to the plane.
TEST_F(ShapeDesignFactoryTest, ProjectedLineDirectionLiesInThePlane)
{
    // Left at length root of 3 on purpose of the checks below: the plane, the orthogonality test
    // and the distance all take it as it is.
    const VYRMathVector normal(1, 1, 1);
    VYRISpecObject_var plane(VYRModel::Plane(part_, {0, 0, 1}, normal));
    VYRISpecObject_var point(VYRModel::Point(part_, {0.5, 0, 0}));
    VYRICkeParm_var start = Length("StLen", 0.0), end = Length("EnLen", 0.02);
    // Reference plane 2 is the YZ plane, whose normal is X.
    VYRIGSMDirection_var alongX = factory_->CreateDirection(VYRISpecObject_var(VYRModel::ReferencePlane(part_, 2)));
    VYRIGSMLinePtDir_var line = factory_->CreateLine(point, alongX, start, end, 1, VYRISpecObject_var());
    ASSERT_TRUE(line);

    // With an empty direction handle the line is projected along the plane's normal, as the
    // expected direction below shows.
    VYRISpecObject_var projection =
        factory_->CreateProject(VYRISpecObject_var(line), plane, VYRIGSMDirection_var(), true, 0);
    ASSERT_TRUE(projection);
    EXPECT_TRUE(VYRModel::PartHolds(part_, projection));
    const VYRMathVector projected = DirectionOf(factory_->CreateDirection(projection));
    EXPECT_EQ(projected.IsOrthogonal(normal), 1);
    // X less its part along the normal is (1, 0, 0) - (1, 1, 1) / 3 = (2, -1, -1) / 3. At unit
    // length that is (2, -1, -1) over the root of 6, about (0.816, -0.408, -0.408).
    const double s = std::sqrt(6.0);
    EXPECT_VECTOR_NEAR(projected, 2 / s, -1 / s, -1 / s);

    VYRIGSMLinePtDir_var parallel =
        factory_->CreateLine(point, factory_->CreateDirection(projection), start, end, 1, VYRISpecObject_var());
    ASSERT_TRUE(parallel);
    VYRMathVector first, last;
    ASSERT_EQ(parallel->GetEnds(first, last), S_OK);
    // The same plane built as plain mathematics, so the distances do not depend on the factory's
    // features. The line starts at (0.5, 0, 0), about 0.289 away from x + y + z = 1, and its far
    // end must be as far.
    const VYRMathPlane math({0, 0, 1}, normal);
    EXPECT_NEAR(math.DistanceTo(first), math.DistanceTo(last), 1e-12);
}

TEST_F(ShapeDesignFactoryTest, ProjectionNeedsALineNotPerpendicularToAPlane)
{
    VYRISpecObject_var plane(VYRModel::ReferencePlane(part_, 1));
    // It points against the plane's normal, so the opposite sense is refused as well: its
    // projection would shrink to a point and have no direction.
    VYRISpecObject_var upright(VYRModel::Line(part_, {0, 0, 0}, {0, 0, -1}));
    // This line climbs along (1, 1, 1), and its projection onto the XY plane still has the
    // direction (1, 1, 0), which is enough for it to be accepted.
    VYRISpecObject_var flat(VYRModel::Line(part_, {0, 0, 1}, {1, 1, 1}));
    VYRISpecObject_var point(VYRModel::Point(part_, {0, 0, 0}));
    const int before = VYRModel::FeatureCount(part_);

    struct Case {
        const char* what;
        VYRISpecObject_var element, support;
    };
    const std::vector<Case> refused = {
        {"a line along the plane's normal", upright, plane},
        {"a support that is no plane", flat, point},
        {"no support", flat, VYRISpecObject_var()},
        {"an element that is no line", point, plane},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(factory_->CreateProject(c.element, c.support, VYRIGSMDirection_var(), true, 0)) << c.what;
    EXPECT_EQ(VYRModel::FeatureCount(part_), before);
    // The same line and plane succeed together, so the refusals above come from the other input of
    // each case.
    EXPECT_TRUE(factory_->CreateProject(flat, plane, VYRIGSMDirection_var(), true, 0));
}

}  // namespace
