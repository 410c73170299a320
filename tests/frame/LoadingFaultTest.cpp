// A platform error raised by a call the library makes while it loads never ends the process: the
// step is left undone, and initialising the dictionary then fails.
#include <algorithm>

#include "FrameTest.h"
#include "VYRModel.h"
#include "VYRPLMClientCore.h"
#include "VYRString.h"

namespace {

class LoadingFaultTest : public FrameTest {
protected:
    void TearDown() override
    {
        VYRFaultGate::Disarm();
        VYRJournal::Stop();
        // Leave the module loaded whole for the tests that follow.
        ModuleLibrary::Unload();
        ModuleLibrary::Handle();
        FrameTest::TearDown();
    }

    static std::string Key()
    {
        return ModuleLibrary::Symbol<const VYRString*>(MemberSymbol("VYRPLMEnsSharedModelerKey", "key"))
            ->CastToCharPtr();
    }

    static bool Registered(const std::string& key)
    {
        const std::vector<std::string> keys = VYRModel::RegisteredKeys();
        return std::find(keys.begin(), keys.end(), "PLMEquipmentsAndSystemsDictionary " + key) != keys.end();
    }
};

TEST_F(LoadingFaultTest, ARaisedErrorWhileTheKeyIsMadeOrRegisteredLeavesTheStepUndone)
{
    struct Case {
        const char* call;
        bool keyMade;
    };
    const Case cases[] = {{"VYRPLMClientCoreKeyCreation", false}, {"VYRPLMClientCore::KeyRegistration", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ModuleLibrary::Unload();
        VYRJournal::Start();
        VYRFaultGate::Arm(c.call, 1, VYRFaultMode::Raise);
        EXPECT_NO_THROW(ModuleLibrary::Handle());
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();
        VYRJournal::Stop();

        EXPECT_EQ(VYRJournal::Count("VYRPLMClientCoreKeyRegistration "), 0);
        const std::string key = Key();
        EXPECT_EQ(!key.empty(), c.keyMade);
        if (c.keyMade) {
            EXPECT_FALSE(Registered(key));
        }

        // Everything registered before the failed step serves; the dictionary's initialisation fails
        // and registers no editor.
        const std::size_t editors = VYRModel::RegisteredEditors().size();
        EXPECT_TRUE(FAILED(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")));
        EXPECT_EQ(VYRModel::RegisteredEditors().size(), editors);
        VYRBaseUnknown_var reference = VYRModel::EquipmentReference("Box");
        VYRBaseUnknown_var extension = VYRModel::Extension(reference, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
        EXPECT_TRUE(Query(extension, kMarkerIid));

        // Loaded again without a fault, the module is whole.
        ModuleLibrary::Unload();
        ModuleLibrary::Handle();
        EXPECT_TRUE(Registered(Key()));
        EXPECT_TRUE(SUCCEEDED(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")));
    }
}

}  // namespace
