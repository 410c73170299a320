// The math classes: parallelism and orthogonality within the one angular tolerance, and where two
// planes meet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VYRMathLine.h"
#include "VYRMathPlane.h"
#include "VYRMathVector.h"

namespace {

// A unit vector in the XY plane at the angle (radians) from X.
VYRMathVector AtAngle(double angle) { return VYRMathVector(std::cos(angle), std::sin(angle), 0); }

// Expected answers for one pair of vectors. Both can be 0, as for an oblique pair, but no pair
// here expects both to be 1.
struct VectorPair {
    const char* what;
    VYRMathVector a, b;
    int parallel, orthogonal;
};

TEST(MathVector, ParallelAndOrthogonalWithinTheAngularTolerance)
{
    // Read from the class, so the cases on either side of the limit move with it if the tolerance
    // changes.
    const double tolerance = VYRMathVector::AngularTolerance();
    const double pi = std::acos(-1.0);
    // Half and twice the tolerance lie on either side of the limit, for both tests. Sense and
    // length play no part: (-2, -4, -6) is -2 times (1, 2, 3) and counts as parallel. The null
    // vector has a dot product of 0 with any other, yet must not count as orthogonal.
    const std::vector<VectorPair> cases = {
        {"same sense, other length", VYRMathVector(0, 0, 1), VYRMathVector(0, 0, 5), 1, 0},
        {"opposite sense", VYRMathVector(1, 2, 3), VYRMathVector(-2, -4, -6), 1, 0},
        {"just inside the tolerance", AtAngle(0), AtAngle(tolerance / 2), 1, 0},
        {"just outside the tolerance", AtAngle(0), AtAngle(tolerance * 2), 0, 0},
        {"orthogonal", VYRMathVector(1, 0, 0), VYRMathVector(0, 3, 0), 0, 1},
        {"orthogonal within the tolerance", AtAngle(0), AtAngle(pi / 2 + tolerance / 2), 0, 1},
        {"nearly orthogonal, outside", AtAngle(0), AtAngle(pi / 2 + tolerance * 2), 0, 0},
        {"oblique", VYRMathVector(1, 1, 0), VYRMathVector(1, 0, 0), 0, 0},
        {"null vector", VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0), 0, 0},
    };
    for (const VectorPair& c : cases) {
        EXPECT_EQ(c.a.IsParallel(c.b), c.parallel) << c.what;
        // Parallelism must not depend on which vector is asked.
        EXPECT_EQ(c.b.IsParallel(c.a), c.parallel) << c.what;
        EXPECT_EQ(c.a.IsOrthogonal(c.b), c.orthogonal) << c.what;
    }
}

TEST(MathPlane, DefaultPlaneIsXYThroughTheOrigin)
{
    VYRMathPlane plane;
    VYRMathVector origin, normal;
    plane.GetOrigin(origin);
    plane.GetNormal(normal);
    // Exact comparison is meant here: a length of 0 leaves no coordinate other than 0, and the
    // normal is exactly Z.
    EXPECT_EQ(origin.Norm(), 0.0);
    EXPECT_EQ(normal.GetZ(), 1.0);
    EXPECT_EQ(normal.GetX(), 0.0);
    EXPECT_EQ(normal.GetY(), 0.0);
}

struct PlanePair {
    const char* what;
    VYRMathPlane p, q;
    int result;
};

// 1 when the planes meet in no single line; 0 when they cross, with a line that lies in both
// (checked at its origin and a metre along it).
TEST(MathPlane, IntersectAnswersOneForParallelPlanesAndZeroWithTheLineForCrossingOnes)
{
    // Normals need not have unit length, as (0, 0, -2) shows. The same plane is given through two
    // different points: (1, 0, 0) and (0, 1, 0) both satisfy x + y = 1. The offset pair crosses
    // where z = 0.02 and x + y + z = 6.
    const std::vector<PlanePair> cases = {
        {"parallel, apart", VYRMathPlane({0, 0, 0}, {0, 0, 1}), VYRMathPlane({0, 0, 0.5}, {0, 0, 1}), 1},
        {"parallel, opposite normals", VYRMathPlane({0, 0, 0}, {0, 0, 1}), VYRMathPlane({1, 1, 3}, {0, 0, -2}), 1},
        {"the same plane", VYRMathPlane({1, 0, 0}, {1, 1, 0}), VYRMathPlane({0, 1, 0}, {1, 1, 0}), 1},
        {"XY and YZ", VYRMathPlane(), VYRMathPlane({0, 0, 0}, {1, 0, 0}), 0},
        {"offset and oblique", VYRMathPlane({0, 0, 0.02}, {0, 0, 1}), VYRMathPlane({1, 2, 3}, {1, 1, 1}), 0},
        {"both oblique", VYRMathPlane({5, -1, 2}, {0, 1, 1}), VYRMathPlane({-3, 0, 0}, {2, -1, 0.5}), 0},
    };
    for (const PlanePair& c : cases) {
        VYRMathLine line;
        ASSERT_EQ(c.p.Intersect(c.q, line), c.result) << c.what;
        // A parallel pair has no line to examine.
        if (c.result != 0) continue;
        VYRMathVector origin, direction;
        line.GetOrigin(origin);
        line.GetDirection(direction);
        // Unit length also guarantees that the second point below differs from the first.
        EXPECT_NEAR(direction.Norm(), 1.0, 1e-12) << c.what;
        const VYRMathVector along(origin.GetX() + direction.GetX(), origin.GetY() + direction.GetY(),
                                  origin.GetZ() + direction.GetZ());
        // Two distinct points lying in both planes are enough to place the whole line in both.
        for (const VYRMathVector& point : {origin, along}) {
            EXPECT_NEAR(c.p.DistanceTo(point), 0.0, 1e-9) << c.what;
            EXPECT_NEAR(c.q.DistanceTo(point), 0.0, 1e-9) << c.what;
        }
    }
}

}  // namespace
