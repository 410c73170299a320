// Fixture of the geometry tests: a fresh session per test holding one reference with its part,
// the part's feature container as shape-design and parameter factories, and the check that
// destroying the session left nothing alive.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "VYRAudit.h"
#include "VYRFaultGate.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIGSMDirection.h"
#include "VYRIGSMFactory.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRISpecObject.h"
#include "VYRJournal.h"
#include "VYRMathVector.h"
#include "VYRModel.h"
#include "VYRPlane.h"
#include "VYRSession.h"
#include "VYRSessionTest.h"

// Supplies a part and the means to build geometry in it, and reads vectors back from the results.
// SetUp goes from reference to part to feature container, then reaches both factories from that
// container. TearDown lets go of every handle before the base fixture ends, which a derived
// fixture must also do with its own handles before calling it. The reading helpers record a
// failure without stopping the test.
class GeometryTest : public VYRSessionTest {
protected:
    void SetUp() override
    {
        VYRSessionTest::SetUp();
        // Only the part is kept; the handle to its reference is a temporary that ends with this
        // statement.
        part_ = VYRModel::PartOf(VYRModel::Reference("Bracket"));
        ASSERT_TRUE(part_);
        VYRISpecObject_var spec(part_);
        ASSERT_TRUE(spec);
        container_ = spec->GetFeatureContainer();
        // Both factories are the same container seen through other interfaces. A conversion that
        // finds no such interface leaves the handle empty, hence the checks below.
        factory_ = container_;
        parameters_ = container_;
        ASSERT_TRUE(factory_);
        ASSERT_TRUE(parameters_);
    }

    void TearDown() override
    {
        factory_ = nullptr;
        parameters_ = nullptr;
        container_ = nullptr;
        part_ = nullptr;
        VYRSessionTest::TearDown();
    }

public:
    VYRMathVector NormalOf(const VYRBaseUnknown_var& plane)
    {
        VYRMathVector origin, normal;
        VYRPlane_var geometric(plane);
        EXPECT_TRUE(geometric);
        // The expectation above does not stop the function, so a null plane has to be skipped
        // here; the caller then gets a default vector.
        if (geometric) {
            EXPECT_EQ(geometric->GetOriginAndNormal(origin, normal), S_OK);
        }
        return normal;
    }

    VYRMathVector DirectionOf(const VYRIGSMDirection_var& direction)
    {
        VYRMathVector vector;
        EXPECT_TRUE(direction);
        if (direction) {
            EXPECT_EQ(direction->GetDirection(vector), S_OK);
        }
        return vector;
    }

    // The result is not checked, so a failed creation reaches the caller as an empty handle.
    VYRICkeParm_var Length(const char* name, double value) { return parameters_->CreateLength(name, value); }

    VYRBaseUnknown_var part_;
    VYRBaseUnknown_var container_;
    VYRIGSMFactory_var factory_;
    VYRICkeParmFactory_var parameters_;
};

// Compares a vector with its expected coordinates.
#define EXPECT_VECTOR_NEAR(vector, x, y, z)                                                                            \
    do {                                                                                                               \
        const VYRMathVector actual_ = (vector);                                                                        \
        EXPECT_NEAR(actual_.GetX(), (x), 1e-9);                                                                        \
        EXPECT_NEAR(actual_.GetY(), (y), 1e-9);                                                                        \
        EXPECT_NEAR(actual_.GetZ(), (z), 1e-9);                                                                        \
    } while (0)
