// PLOs built through the platform's factory component, the linkable object the link services
// extract, and what a PLO or an element answers as its geometry.
#include "PlatformTest.h"

#include "VYRDictionary.h"
#include "VYREsbLinkServices.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPLOInfo.h"
#include "VYRIPLOInfoFactory.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrdObject.h"

namespace {

// Holds one support reference and one point in its part for each test. GoogleTest builds a new
// fixture object per test, so what one test does to these handles does not reach the next.
class LinksTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        tray_ = VYRModel::SupportReference("Tray");
        point_ = VYRModel::Point(VYRModel::PartOf(tray_), {0.1, 0, 0});
        ASSERT_TRUE(point_);
    }
    void TearDown() override
    {
        // The fixture object outlives TearDown, so its handles must be emptied here, or they would
        // still hold the point and the tray while the base class closes down.
        point_ = nullptr;
        tray_ = nullptr;
        PlatformTest::TearDown();
    }

    // Returns an empty handle when the object has no mediator. EXPECT is used because GoogleTest's
    // ASSERT macros need a function returning void; callers then fail on the comparison too.
    static VYRILinkableObject_var GeometryOf(VYRBaseUnknown* linkable)
    {
        VYRIPrdLinkableObjectMediator_var mediator(linkable);
        VYRILinkableObject_var geometry;
        EXPECT_TRUE(mediator);
        if (mediator) {
            EXPECT_EQ(mediator->GetGeometry(geometry), S_OK);
        }
        return geometry;
    }

    VYRBaseUnknown_var tray_, point_;
};

TEST_F(LinksTest, APLOBuiltByTheFactoryKnowsItsTargetAsItsGeometry)
{
    VYRIPLOInfoFactory* rawFactory = nullptr;
    ASSERT_EQ(VYRInstantiateComponent("VYRPrdLOFactory", IID_VYRIPLOInfoFactory, reinterpret_cast<void**>(&rawFactory)),
              S_OK);
    VYRIPLOInfoFactory_var factory(rawFactory);
    // The raw pointer's reference is given back as soon as the handle has taken the object;
    // factory is used below, so the handle must keep it alive.
    rawFactory->Release();

    VYRIPLOInfo* rawInfo = nullptr;
    ASSERT_EQ(factory->CreatePLOInfo(rawInfo), S_OK);
    VYRIPLOInfo_var info(rawInfo);
    rawInfo->Release();

    // Without a context there is nothing to build.
    EXPECT_EQ(info->SetMode(0), S_OK);
    EXPECT_EQ(info->SetTarget(point_), S_OK);
    VYRBaseUnknown* result = nullptr;
    EXPECT_TRUE(FAILED(info->BuildLinkableObject(result)));
    EXPECT_EQ(result, nullptr);

    EXPECT_EQ(info->SetContext(VYRILinkableObject_var(VYRModel::RepInstanceOf(tray_))), S_OK);
    // The same info object is asked again: mode and target are still set from before, and only the
    // context was lacking.
    ASSERT_EQ(info->BuildLinkableObject(result), S_OK);
    VYRILinkableObject_var plo(result);
    result->Release();
    ASSERT_TRUE(plo);
    // The PLO is an object of its own, so reaching the point from it takes the mediator and not an
    // identity check.
    EXPECT_FALSE(Same(plo, point_));
    EXPECT_TRUE(Same(GeometryOf(plo), point_));

    // An element's own linkable object is its own geometry.
    EXPECT_TRUE(Same(GeometryOf(point_), point_));
}

TEST_F(LinksTest, TheExtractedLinkableObjectLeadsToTheElementAndCanBePublished)
{
    VYRIPrdObject_var context(tray_);
    VYRILinkableObject_var element(point_);
    VYRILinkableObject* raw = nullptr;
    ASSERT_EQ(VYREsbLinkServices::ExtractLinkableObject(raw, context, element), S_OK);
    VYRILinkableObject_var linkable(raw);
    raw->Release();
    EXPECT_TRUE(Same(GeometryOf(linkable), point_));

    // A reference without a representation links the element itself.
    VYRIPrdObject_var bare(VYRModel::BareReference("Bare"));
    // The pointer still has the address from the first extraction, already released, so it is
    // cleared before reuse.
    raw = nullptr;
    ASSERT_EQ(VYREsbLinkServices::ExtractLinkableObject(raw, bare, element), S_OK);
    VYRILinkableObject_var itself(raw);
    raw->Release();
    EXPECT_TRUE(Same(itself, point_));

    // Cleared again, or the null check below would see the previous extraction's pointer.
    raw = nullptr;
    EXPECT_EQ(VYREsbLinkServices::ExtractLinkableObject(raw, nullptr, element), E_INVALIDARG);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(LinksTest, TheRepresentationInstanceListedIsTheOneHoldingThePart)
{
    VYRIPLMRepInstances_var repInstances(tray_);
    VYRIPLMObjectIterator* raw = nullptr;
    ASSERT_EQ(repInstances->ListRepInstances(raw), S_OK);
    VYRIPLMObjectIterator_var iterator(raw);
    raw->Release();
    // Two handles, so the failed second step can be seen to leave its own output empty.
    VYRBaseUnknown_var first, none;
    EXPECT_EQ(iterator->Next(first), S_OK);
    EXPECT_TRUE(Same(first, VYRModel::RepInstanceOf(tray_)));
    EXPECT_TRUE(VYRILinkableObject_var(first));
    EXPECT_TRUE(FAILED(iterator->Next(none)));
    EXPECT_FALSE(none);
}

}  // namespace
