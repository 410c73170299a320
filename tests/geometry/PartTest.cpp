// Parts and their features: reference planes in their fixed order, what every feature offers,
// elements of no part, and the removal of a feature from its part.
#include <cmath>
#include <functional>
#include <vector>

#include "GeometryTest.h"
#include "VYREsbGeometricalServices.h"
#include "VYRILinkableObject.h"
#include "VYRIMechanicalFeature.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrtPart.h"

namespace {

using PartTest = GeometryTest;

TEST_F(PartTest, ReferencePlanesComeXYThenYZThenZX)
{
    // Turning a handle into another interface's _var asks the object for that interface, and the
    // result is empty when it has none. The ASSERT therefore guards the calls made through `part`
    // below.
    VYRIPrtPart_var part(part_);
    ASSERT_TRUE(part);
    VYRListValVYRISpecObject_var planes = part->ListReferencePlanes();
    ASSERT_EQ(planes.Size(), 3);

    // The list counts from 1 and this array from 0, hence `position - 1`: planes[2], the YZ plane,
    // is compared with normals[1], which is (1, 0, 0).
    const VYRMathVector normals[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    for (int position = 1; position <= 3; ++position) {
        const VYRMathVector& expected = normals[position - 1];
        EXPECT_VECTOR_NEAR(NormalOf(planes[position]), expected.GetX(), expected.GetY(), expected.GetZ());
        EXPECT_EQ(VYRISpecObject_var(VYRModel::ReferencePlane(part_, position)), planes[position]);

        // A reference plane is a feature of the part like any other.
        VYRIMechanicalFeature_var feature(planes[position]);
        ASSERT_TRUE(feature) << position;
        EXPECT_EQ(feature->GetPart(), VYRISpecObject_var(part_));
        EXPECT_EQ(planes[position]->GetFeatureContainer(), container_);
    }
    // FeatureCount leaves the reference planes out although each of them answers as a mechanical
    // feature, so a part with nothing built in it counts 0.
    EXPECT_EQ(VYRModel::FeatureCount(part_), 0);
}

// One row of the table below: `build` adds a single feature to the part it is given, and `check`
// reads that feature back.
struct FeatureKind {
    const char* name;
    std::function<VYRBaseUnknown_var(const VYRBaseUnknown_var& part)> build;
    // The geometry of its kind, read through the kind's own interface.
    std::function<void(GeometryTest& test, const VYRBaseUnknown_var& feature)> check;
};

// Every feature is a spec object in the part's container, a mechanical feature of the part, and
// a linkable object that is its own geometry.
TEST_F(PartTest, EveryFeatureBelongsToItsPartAndIsItsOwnGeometry)
{
    // The plane below is given the normal (0, 1, 1), whose length is the root of 2. It is read
    // back at unit length, so each nonzero component is about 0.7071.
    const double r = 1 / std::sqrt(2.0);
    const std::vector<FeatureKind> kinds = {
        {"point",
         [](auto& part) {
             return VYRModel::Point(part, {1, 2, 3});
         },
         [](auto&, auto&) {}},
        {"plane",
         [](auto& part) {
             return VYRModel::Plane(part, {0, 0, 1}, {0, 1, 1});
         },
         [r](GeometryTest& test, auto& plane) { EXPECT_VECTOR_NEAR(test.NormalOf(plane), 0, r, r); }},
        {"line",
         [](auto& part) {
             // The direction (2, 0, 0) counts only for where it points: the length 0.5 is measured
             // along its unit vector, so the line ends at x = 1.5 and not at x = 2.
             return VYRModel::Line(part, {1, 0, 0}, {2, 0, 0}, 0.5);
         },
         [](auto&, auto& line) {
             VYRMathVector start, end;
             // An ASSERT inside a lambda leaves only that lambda, so a failure here still lets the
             // loop go on to the next kind.
             ASSERT_EQ(VYRIGSMLinePtDir_var(line)->GetEnds(start, end), S_OK);
             EXPECT_VECTOR_NEAR(start, 1, 0, 0);
             EXPECT_VECTOR_NEAR(end, 1.5, 0, 0);
         }},
        {"axis system",
         [](auto& part) {
             return VYRModel::AxisSystem(part, {4, 5, 6});
         },
         [](auto&, auto& axis) {
             VYRMathVector origin;
             ASSERT_EQ(VYRIMf3DAxisSystem_var(axis)->GetOrigin(origin), S_OK);
             EXPECT_VECTOR_NEAR(origin, 4, 5, 6);
         }},
    };
    // All kinds are built into the same part and none is removed, so the expected count runs from
    // 1 to 4. A kind that added a second, hidden feature would break the count at its own step.
    int count = 0;
    for (const FeatureKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        VYRBaseUnknown_var feature = kind.build(part_);
        ASSERT_TRUE(feature);
        EXPECT_EQ(VYRModel::FeatureCount(part_), ++count);
        EXPECT_TRUE(VYRModel::PartHolds(part_, feature));

        VYRISpecObject_var spec(feature);
        ASSERT_TRUE(spec);
        EXPECT_EQ(spec->GetFeatureContainer(), container_);
        VYRIMechanicalFeature_var mechanical(feature);
        ASSERT_TRUE(mechanical);
        EXPECT_EQ(mechanical->GetPart(), VYRISpecObject_var(part_));

        VYRIPrdLinkableObjectMediator_var mediator(feature);
        ASSERT_TRUE(mediator);
        VYRILinkableObject_var geometry;
        EXPECT_EQ(mediator->GetGeometry(geometry), S_OK);
        EXPECT_TRUE(geometry);
        // Both sides are handles of the same interface, so this compares object with object: the
        // mediator has to hand back the feature it was asked through.
        EXPECT_EQ(geometry, VYRILinkableObject_var(feature));

        kind.check(*this, feature);
    }
}

TEST_F(PartTest, LooseElementsBelongToNoPart)
{
    // A loose point still answers as a spec object but with an empty container, while the loose
    // plane below gives no spec object at all. Code that takes loose elements has to check the
    // handle before using it.
    VYRBaseUnknown_var point = VYRModel::LoosePoint({1, 1, 1});
    VYRISpecObject_var spec(point);
    ASSERT_TRUE(spec);
    EXPECT_FALSE(spec->GetFeatureContainer());
    EXPECT_FALSE(VYRIMechanicalFeature_var(point));

    VYRBaseUnknown_var plane = VYRModel::LoosePlane({0, 0, 2}, {0, 0, 3});
    // The normal was given as (0, 0, 3), so a loose plane also reports it at unit length.
    EXPECT_VECTOR_NEAR(NormalOf(plane), 0, 0, 1);
    EXPECT_FALSE(VYRISpecObject_var(plane));
}

TEST_F(PartTest, RemovedFeatureIsGoneFromItsPart)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, {0, 0, 0});
    VYRBaseUnknown_var line = VYRModel::Line(part_, {0, 0, 0}, {0, 1, 0});
    ASSERT_EQ(VYRModel::FeatureCount(part_), 2);

    // The journal is started before the removal so that the call is in it. The entry names the
    // removed object, Point.1, and has to appear exactly once.
    VYRJournal::Start();
    EXPECT_EQ(VYREsbGeometricalServices::RemoveObject(VYRISpecObject_var(point), true), S_OK);
    EXPECT_EQ(VYRJournal::Count("VYREsbGeometricalServices::RemoveObject Point.1"), 1);

    EXPECT_FALSE(VYRModel::PartHolds(part_, point));
    // The line starts at the same coordinates as the point, yet it stays: removing one feature
    // leaves the others in the part.
    EXPECT_TRUE(VYRModel::PartHolds(part_, line));
    EXPECT_EQ(VYRModel::FeatureCount(part_), 1);
    // The caller's handle still holds the object, which no longer reaches the part.
    EXPECT_FALSE(VYRIMechanicalFeature_var(point)->GetPart());
    EXPECT_FALSE(VYRISpecObject_var(point)->GetFeatureContainer());
    // A second removal fails with a negative result, since the point no longer belongs to a part.
    // Callers can tell this from S_OK, which is 0.
    EXPECT_LT(VYREsbGeometricalServices::RemoveObject(VYRISpecObject_var(point), true), 0);
}

TEST_F(PartTest, RemoveObjectRefusesWhatIsNoFeatureOfAPart)
{
    // One real feature is put in the part first, so that a refused call which removed something
    // after all would show in the count at the end.
    VYRModel::Point(part_, {0, 0, 0});
    const std::vector<std::pair<const char*, VYRBaseUnknown_var>> refused = {
        {"nothing", VYRBaseUnknown_var()},
        {"a reference plane", VYRModel::ReferencePlane(part_, 1)},
        {"the part itself", part_},
        {"a loose point", VYRModel::LoosePoint({0, 0, 0})},
    };
    for (const auto& [what, object] : refused) {
        EXPECT_LT(VYREsbGeometricalServices::RemoveObject(VYRISpecObject_var(object), true), 0) << what;
    }
    EXPECT_EQ(VYRModel::FeatureCount(part_), 1);
    // Checked apart from the count above, because FeatureCount does not include reference planes
    // and would not notice one missing.
    EXPECT_EQ(VYRIPrtPart_var(part_)->ListReferencePlanes().Size(), 3);
}

}  // namespace
