// The client core initialises the dictionary's modeler through the object the module's creator
// makes; the initialisation registers the device editor's properties, every time.
#include "FrameTest.h"
#include "VYRDictionary.h"
#include "VYRModel.h"
#include "VYRObject.h"
#include "VYRPLMClientCore.h"
#include "VYRPlatformTypes.h"

namespace {

class InitialisationTest : public FrameTest {};

TEST_F(InitialisationTest, InitialisingTheDictionaryTwiceRegistersTheDeviceEditorTwice)
{
    // The counts below are relative to this one, so the test does not depend on what was
    // registered before it.
    const std::size_t before = VYRModel::RegisteredEditors().size();

    EXPECT_TRUE(SUCCEEDED(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")));
    EXPECT_TRUE(SUCCEEDED(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")));

    const std::vector<std::string> editors = VYRModel::RegisteredEditors();
    // Fatal on a mismatch, because the next lines index the two new entries.
    ASSERT_EQ(editors.size(), before + 2);
    EXPECT_EQ(editors[before], "VYREditorEnsDevice");
    EXPECT_EQ(editors[before + 1], "VYREditorEnsDevice");
}

// The registration answers nothing, and so does the initialisation: a registration the platform
// did not make cannot be told, but nothing is kept, so the next initialisation makes it.
TEST_F(InitialisationTest, ARegistrationNotMadeIsMadeByTheNextInitialisation)
{
    const std::size_t before = VYRModel::RegisteredEditors().size();

    // The fault is armed for the first call of the registration. The answer is still S_OK, so
    // Fired() is what proves that the failure took place.
    VYRFaultGate::Arm("VYRPropertiesProvider::AddRZMEditorProperties", 1, VYRFaultMode::Status);
    EXPECT_EQ(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary"), S_OK);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();
    EXPECT_EQ(VYRModel::RegisteredEditors().size(), before);

    EXPECT_EQ(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary"), S_OK);
    const std::vector<std::string> editors = VYRModel::RegisteredEditors();
    // One more than before, not two: the failed attempt left no entry behind and was not made up
    // for later.
    ASSERT_EQ(editors.size(), before + 1);
    EXPECT_EQ(editors[before], "VYREditorEnsDevice");
}

TEST_F(InitialisationTest, TheInitialisationObjectIsOfTheTypeTheModelerInitialisationExtends)
{
    void* created = nullptr;
    ASSERT_TRUE(
        SUCCEEDED(VYRInstantiateComponent("PLMEquipmentsAndSystemsDictionary_INIT", IID_VYRBaseUnknown, &created)));
    VYRBaseUnknown_var object = Adopt(static_cast<VYRBaseUnknown*>(created));
    ASSERT_TRUE(object);

    // The type name is read through VYRObject, not through the base interface, so the cast must
    // succeed before the name can be compared.
    auto* typed = dynamic_cast<VYRObject*>(object.Ptr());
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(typed->GetTypeName(), "PLMEquipmentsAndSystemsDictionary_INIT");

    // The created object carries the late type, while the interface is answered by the
    // implementation that the last row of ModuleEntries() names for that type.
    VYRBaseUnknown_var initialisation = Query(object, IID_VYRIPLMClientCoreModelerInitialisation);
    ASSERT_TRUE(initialisation);
    EXPECT_STREQ(initialisation->IsA(), "VYREnsModelerInit");
}

TEST_F(InitialisationTest, ACreatorThatCannotAllocateCreatesNothing)
{
    // Armed directly before the call, so that the allocation that fails belongs to the creation
    // and not to the test's own preparation.
    VYRFaultGate::Arm("", 1, VYRFaultMode::Allocation);
    void* created = nullptr;
    EXPECT_TRUE(
        FAILED(VYRInstantiateComponent("PLMEquipmentsAndSystemsDictionary_INIT", IID_VYRBaseUnknown, &created)));
    EXPECT_TRUE(VYRFaultGate::Fired());
    EXPECT_EQ(created, nullptr);
}

}  // namespace
