// The marker interface binds to equipment and support extension objects and says nothing more
// than that it is there.
#include "FrameTest.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRMetaClass.h"
#include "VYRModel.h"
#include "VYRConveniences.h"

namespace {

// Decides by query, by meta-class and by exported symbol where the marker is found. Extension
// objects built through VYRModel have to hand it out, while references, instances, ports and an
// extension of another late type must not. The query tests work on handles alone and compare
// reference counts around the query; the last test calls the module's own cast through a function
// pointer and watches one handle being filled and emptied.
class MarkerTest : public FrameTest {};

// The two type names go to VYRModel::Extension as they stand; support picks the kind of reference
// the extension is put on.
struct ExtensionCase {
    const char* lateType;
    const char* knowledgeType;
    bool support;
};

TEST_F(MarkerTest, TheMarkerBindsToEquipmentAndSupportExtensions)
{
    const std::vector<ExtensionCase> cases = {
        {"PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment", false},
        {"PCCMemPLMEnsRefSupport", "PLMEnsRefSupport", true},
        {"PCCMemSharedEquipmentPart", "SharedEquipmentPart", false},
        {"PCCMemSharedSupportPart", "SharedSupportPart", true},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.lateType);
        VYRBaseUnknown_var reference =
            c.support ? VYRModel::SupportReference("Tray") : VYRModel::EquipmentReference("Box");
        VYRBaseUnknown_var extension = VYRModel::Extension(reference, c.lateType, c.knowledgeType);
        ASSERT_TRUE(extension);
        // Taken before the first query, so that a reference kept by any query below shows up as a
        // higher count at the end.
        const int references = VYRAudit::RefCount(extension);

        VYRBaseUnknown_var marker = Query(extension, kMarkerIid);
        ASSERT_TRUE(marker);
        EXPECT_STREQ(marker->IsA(), "VYREEnsAlreadyExtended");
        EXPECT_TRUE(marker->IsAKindOf("VYRIEnsAlreadyExtended"));
        // Bound to the extension object: same identity, and it answers its own interface.
        EXPECT_EQ(Query(marker, CLSID_VYRBaseUnknown), Query(extension, CLSID_VYRBaseUnknown));
        EXPECT_EQ(Query(marker, kMarkerIid), marker);

        // The marker handle has to let go first, as its own reference could otherwise be counted
        // as one left behind.
        marker = nullptr;
        EXPECT_EQ(VYRAudit::RefCount(extension), references);
    }
}

TEST_F(MarkerTest, ObjectsThatAreNoEquipmentOrSupportExtensionHaveNoMarker)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
    // The last entry has the same equipment and knowledge type as an extension that does carry the
    // marker, so only its late type can account for the missing answer.
    const std::vector<std::pair<const char*, VYRBaseUnknown_var>> objects = {
        {"support reference", support},
        {"equipment reference", equipment},
        {"instance", VYRModel::Instance(support)},
        {"port", VYRModel::EmptyPort(support, "QEFSUPPORT-RefPoint1")},
        {"electrical extension",
         VYRModel::Extension(equipment, "PCCMemPLMEnsElectricalProperties", "PLMEnsRefEquipment")},
    };
    for (const auto& [name, object] : objects) {
        SCOPED_TRACE(name);
        // An empty handle would also answer no marker, so each object must exist before its
        // refusal means anything.
        ASSERT_TRUE(object);
        EXPECT_FALSE(Query(object, kMarkerIid));
    }
}

// Its meta-class offers no interface beyond the marker and VYRBaseUnknown.
TEST_F(MarkerTest, TheMarkerImplementsNoBehaviourOfTheModule)
{
    VYRMetaClass* meta = VYRMetaClass::fct_FindMetaObject("VYREEnsAlreadyExtended");
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(VYRMetaClassAccess::Implements(meta, kMarkerIid));
    EXPECT_TRUE(VYRMetaClassAccess::Implements(meta, IID_VYRBaseUnknown));
    for (const IID* other : {&IID_VYRIEnsEquipment, &IID_VYRIEnsSupportDefinition, &IID_VYRIEnsPLMEntity})
        EXPECT_FALSE(VYRMetaClassAccess::Implements(meta, *other));
}

// The exported handle holds an object's marker, or nothing when the object has none.
TEST_F(MarkerTest, TheMarkerHandleHoldsTheMarkerOrNothing)
{
    // The handle adds nothing to VYRBaseUnknown_var's layout; its cast is reached by name.
    using CastTo = void (*)(VYRBaseUnknown_var*, VYRBaseUnknown*);
    // The mangled name is that of a member function taking one pointer. Its object travels as a
    // hidden first argument, which is why CastTo names the handle first.
    auto castTo = ModuleLibrary::Symbol<CastTo>("_ZN26VYRIEnsAlreadyExtended_var8__CastToEP14VYRBaseUnknown");
    ASSERT_NE(castTo, nullptr);

    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
    VYRBaseUnknown_var extension = VYRModel::Extension(equipment, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
    VYRBaseUnknown_var handle;
    castTo(&handle, extension);
    ASSERT_TRUE(handle);
    EXPECT_STREQ(handle->IsA(), "VYREEnsAlreadyExtended");

    // The handle still holds the marker from the cast above, so this shows that a failed cast
    // clears the old content.
    castTo(&handle, equipment);
    EXPECT_FALSE(handle);
    castTo(&handle, nullptr);
    EXPECT_FALSE(handle);
}

}  // namespace
