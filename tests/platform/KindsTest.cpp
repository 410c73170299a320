// Kinds of Equipments and Systems objects and the knowledge-type tree behind them, and the
// navigation from instances and occurrences to their reference.
#include "PlatformTest.h"
#include "VYRConveniences.h"

#include "VYRCkePLMNavPublicServices.h"
#include "VYRCkePLMNavServices.h"
#include "VYRCkeTypeProtectedServices.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIPLMNavInstance.h"
#include "VYRIPLMNavOccurrence.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"

namespace {

// Extends the type tree before each test, so that kinds can be checked on types the platform does
// not define itself. The tests then ask the same tree from several sides: through the kind of a
// reference or port, through instances and occurrences that lead to a reference, and directly
// through the type services.
class KindsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        VYRModel::AddType("CableTraySupport", "SharedSupportPart");
        // Derives from the type added just above, so parents go in before children. This puts it
        // two steps below SharedSupportPart, which tests that derivation is followed further than
        // one level.
        VYRModel::AddType("HeavyCableTraySupport", "CableTraySupport");
        VYRModel::AddType("PumpEquipment", "SharedEquipmentPart");
        // This type and AcmePart share the parent PLMCoreReference and differ in their dictionary.
        // That difference alone makes the first one an "other" kind and leaves the second without
        // a kind.
        VYRModel::AddType("EnsConduitPart", "PLMCoreReference", "PLMEquipmentsAndSystemsDictionary");
        VYRModel::AddType("AcmePart", "PLMCoreReference", "AcmeDictionary");
    }
};

struct KindCase {
    const char* discipline;
    bool support, equipment, other;
};

TEST_F(KindsTest, AReferenceTakesItsKindFromTheTypeItsDisciplineNames)
{
    // At most one kind holds in each row. PLMEnsRefSupport is not a support, despite its name, but
    // one of the others: support requires SharedSupportPart or a type derived from it. An unknown
    // type gives no kind, yet the reference still answers the questions.
    const KindCase cases[] = {
        {"SharedSupportPart", true, false, false},
        {"CableTraySupport", true, false, false},
        {"HeavyCableTraySupport", true, false, false},
        {"SharedEquipmentPart", false, true, false},
        {"PumpEquipment", false, true, false},
        {"EnsConduitPart", false, false, true},
        {"PLMEnsRefSupport", false, false, true},
        {"AcmePart", false, false, false},
        {"ElectricalPhysicalPart", false, false, false},
        {"UnknownType", false, false, false},
        {"", false, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.discipline);
        VYRIEnsPLMEntity_var entity(VYRModel::TypedReference("Ref", c.discipline));
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity->IsSupport(), c.support);
        EXPECT_EQ(entity->IsEquipment(), c.equipment);
        EXPECT_EQ(entity->IsOtherEnsType(), c.other);
        EXPECT_FALSE(entity->IsProfiledSection());
    }
}

TEST_F(KindsTest, InstancesAndOccurrencesOfASupportCarryNoKindButLeadToIt)
{
    const VYRBaseUnknown_var support = VYRModel::SupportReference("Tray", "CableTraySupport");
    const VYRBaseUnknown_var assembly = VYRModel::BareReference("Assembly");
    const VYRBaseUnknown_var instance = VYRModel::Instance(support, assembly, "Tray.1");
    const VYRBaseUnknown_var outer = VYRModel::Instance(assembly);
    // The path runs from the outermost instance to the innermost, so the tray's own instance
    // stands last.
    const VYRBaseUnknown_var occurrence = VYRModel::Occurrence({outer, instance});

    for (const VYRBaseUnknown_var& object : {instance, occurrence}) {
        VYRIEnsPLMEntity_var entity(object);
        ASSERT_TRUE(entity);
        EXPECT_FALSE(entity->IsSupport());
        EXPECT_FALSE(entity->IsEquipment());
        EXPECT_FALSE(entity->IsOtherEnsType());
        EXPECT_FALSE(entity->IsProfiledSection());

        VYRIPrdObject_var product(object);
        ASSERT_TRUE(product);
        EXPECT_FALSE(product->IsReference());
        VYRBaseUnknown* reference = nullptr;
        // Asks for the reference by the entity interface here, and by CLSID_VYRBaseUnknown further
        // down; both must lead to the same object.
        EXPECT_EQ(product->GetReferenceObject(reference, IID_VYRIEnsPLMEntity), S_OK);
        VYRIEnsPLMEntity_var referenceEntity(reference);
        // The handle above holds a reference of its own, so the raw one is given back before the
        // assertion, which could otherwise leave the test and leak it.
        if (reference) reference->Release();
        ASSERT_TRUE(referenceEntity);
        EXPECT_TRUE(Same(referenceEntity, support));
        EXPECT_TRUE(referenceEntity->IsSupport());
    }

    VYRBaseUnknown* reference = nullptr;
    EXPECT_EQ(VYRIPLMNavInstance_var(instance)->GetReference(reference), S_OK);
    EXPECT_TRUE(Same(reference, support));
    if (reference) reference->Release();

    VYRIPLMNavOccurrence_var navigation(occurrence);
    VYRBaseUnknown* innermost = nullptr;
    EXPECT_EQ(navigation->GetInstance(innermost), S_OK);
    // Of the path {outer, instance} the occurrence answers the last one, and its reference is
    // therefore the support and not the assembly.
    EXPECT_TRUE(Same(innermost, instance));
    if (innermost) innermost->Release();
    // The pointer still holds the address released above. Unless it is reset, a call that failed
    // without writing to it would lead to a second release.
    reference = nullptr;
    EXPECT_EQ(navigation->GetReference(reference), S_OK);
    EXPECT_TRUE(Same(reference, support));
    if (reference) reference->Release();

    // A reference is its own reference object.
    VYRIPrdObject_var itself(support);
    EXPECT_TRUE(itself->IsReference());
    reference = nullptr;
    EXPECT_EQ(itself->GetReferenceObject(reference, CLSID_VYRBaseUnknown), S_OK);
    EXPECT_TRUE(Same(reference, support));
    if (reference) reference->Release();
}

TEST_F(KindsTest, APortIsAProfiledSectionWhenItsTypeIsOrDerivesFromSectionRouting)
{
    VYRModel::AddType("AcmeRoutingPort", "SectionRoutingPort");
    const VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
    const struct {
        const char* type;
        bool profiled;
    } cases[] = {{"SectionRoutingPort", true}, {"AcmeRoutingPort", true}, {"RZMPort", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The type's name serves as the port's name as well, which keeps the three ports on the
        // one tray apart.
        VYRIEnsPLMEntity_var port(VYRModel::EmptyPort(tray, c.type, c.type));
        ASSERT_TRUE(port);
        EXPECT_EQ(port->IsProfiledSection(), c.profiled);
        EXPECT_FALSE(port->IsSupport());
    }
}

TEST_F(KindsTest, TheFirstPlatformTypeOfADerivedTypeIsItsPlatformDefinedAncestor)
{
    // A type from a foreign dictionary below a platform type: the search for the first platform
    // type has to step over it to its parent.
    VYRModel::AddType("AcmeTrayExtension", "PLMEnsRefSupport", "AcmeDictionary");
    const struct {
        const char* type;
        const char* first;
        const char* package;
    } cases[] = {
        {"HeavyCableTraySupport", "SharedSupportPart", "PLMEquipmentsAndSystemsDictionary"},
        {"AcmeTrayExtension", "PLMEnsRefSupport", "PLMEquipmentsAndSystemsDictionary"},
        {"SharedSupportPart", "SharedSupportPart", "PLMEquipmentsAndSystemsDictionary"},
        {"ElectricalPhysicalPart", "ElectricalPhysicalPart", "PLMElectricalDictionary"},
        {"AcmePart", "PLMCoreReference", "PLMCORE"},
    };
    // HeavyCableTraySupport, for example, leads over CableTraySupport to SharedSupportPart, the
    // first type up the chain that the platform defines. A type that is already the platform's own
    // is its own answer, as with SharedSupportPart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        VYRIType_var type, first;
        ASSERT_EQ(VYRCkeTypeProtectedServices::RetrieveKnowledgeType(c.type, type), S_OK);
        EXPECT_EQ(VYRStr(type->GetName()), c.type);
        ASSERT_EQ(VYRCkeTypeProtectedServices::FindFirstKorvType(type, first), S_OK);
        EXPECT_EQ(VYRStr(first->GetName()), c.first);
        EXPECT_TRUE(type->IsKindOf(first));
        VYRUnicodeString package;
        // Asks for the package of the ancestor found, not of the type itself; for
        // AcmeTrayExtension the two differ.
        EXPECT_EQ(VYRCkePLMNavServices::RetrievePackageNameFromType(first, package), S_OK);
        EXPECT_EQ(VYRStr(package), c.package);
    }

    // A customer's own package stays its type's package.
    VYRIType_var customer;
    VYRCkePLMNavPublicServices::RetrieveKnowledgeType("AcmeTrayExtension", customer);
    VYRUnicodeString package;
    EXPECT_EQ(VYRCkePLMNavServices::RetrievePackageNameFromType(customer, package), S_OK);
    EXPECT_EQ(VYRStr(package), "AcmeDictionary");
}

TEST_F(KindsTest, IsKindOfFollowsDerivationOneWay)
{
    VYRIType_var derived, base;
    VYRCkePLMNavPublicServices::RetrieveKnowledgeType("CableTraySupport", derived);
    VYRCkePLMNavPublicServices::RetrieveKnowledgeType("SharedSupportPart", base);
    ASSERT_TRUE(derived);
    ASSERT_TRUE(base);
    EXPECT_TRUE(derived->IsKindOf(base));
    // A type counts as a kind of itself, so callers need no separate test for equality.
    EXPECT_TRUE(base->IsKindOf(base));
    EXPECT_FALSE(base->IsKindOf(derived));
}

TEST_F(KindsTest, AnUnknownTypeIsRefusedWithAnEmptyHandle)
{
    VYRIType_var type;
    EXPECT_TRUE(FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType("NoSuchType", type)));
    EXPECT_FALSE(type);
    EXPECT_TRUE(FAILED(VYRCkePLMNavPublicServices::RetrieveKnowledgeType("NoSuchType", type)));
    EXPECT_FALSE(type);
    VYRIType_var first;
    // The handle is still empty after the two refusals, so this checks that an empty type is
    // refused as input and leaves the result empty too.
    EXPECT_TRUE(FAILED(VYRCkeTypeProtectedServices::FindFirstKorvType(type, first)));
    EXPECT_FALSE(first);
}

TEST_F(KindsTest, OnlyAReferenceWithARepresentationHasARepresentationInstance)
{
    // Starts at -1 so that a call which succeeds without writing the count is noticed. The second
    // call must in turn overwrite the 1 left by the first with 0.
    int count = -1;
    EXPECT_EQ(VYRIPLMRepInstances_var(VYRModel::Reference("Shown"))->GetNumberOfRepInstances(count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(VYRIPLMRepInstances_var(VYRModel::BareReference("Bare"))->GetNumberOfRepInstances(count), S_OK);
    EXPECT_EQ(count, 0);
}

}  // namespace
