// The client core: keys, key and editor registrations, and the initialisation of a dictionary
// through the creator registered under "<dictionary>_INIT".
#include "PlatformTest.h"

#include <algorithm>

#include "VYRDictionary.h"
#include "VYRIPLMClientCoreModelerInitialisation.h"
#include "VYRMemObject.h"
#include "VYRPLMClientCore.h"
#include "VYRPLMClientCoreKeyCreation.h"
#include "VYRPLMClientCoreKeyRegistration.h"
#include "VYRPropertiesProvider.h"

namespace {

// Counts Initialise calls across all CountingInitialisation objects. It lives outside the class
// because the creator function makes the object and the test gets no pointer to ask; a test that
// reads it sets it to 0 first.
int initialisations = 0;

class CountingInitialisation : public VYRMemObject, public VYRIPLMClientCoreModelerInitialisation {
public:
    VYRMemObjectForward()
    CountingInitialisation() : VYRMemObject("TestInitialisation") {}
    void Initialise() override { ++initialisations; }

protected:
    void* NativeInterface(const IID& iid) override
    {
        // The cast picks the interface base before the address turns into void*. With two base
        // classes, a plain this would give the address of the whole object, which need not be that
        // of the interface.
        return iid == IID_VYRIPLMClientCoreModelerInitialisation
                   ? static_cast<VYRIPLMClientCoreModelerInitialisation*>(this)
                   : nullptr;
    }
};

class NoInitialisation : public VYRMemObject {
public:
    NoInitialisation() : VYRMemObject("TestNothing") {}

protected:
    void* NativeInterface(const IID&) override { return nullptr; }
};

// Goes to VYRBaseUnknown by way of the VYRMemObject base, since the class has the interface as a
// second base.
VYRBaseUnknown* CreateCounting() { return static_cast<VYRMemObject*>(new CountingInitialisation()); }
VYRBaseUnknown* CreateNothing() { return new NoInitialisation(); }
VYRBaseUnknown* CreateNull() { return nullptr; }

class ClientCoreTest : public PlatformTest {};

TEST_F(ClientCoreTest, KeysAreNewEachTimeAndRegistrationsAreKeptInOrder)
{
    const std::string first = VYRPLMClientCoreKeyCreation().CastToCharPtr();
    const std::string second = VYRPLMClientCoreKeyCreation().CastToCharPtr();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);

    VYRJournal::Start();
    VYRPLMClientCoreKeyRegistration("TestDictionary", first.c_str());
    VYRPropertiesProvider::AddRZMEditorProperties("TestEditor");
    VYRJournal::Stop();

    const std::vector<std::string> keys = VYRModel::RegisteredKeys();
    // Stops the test here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(keys.empty());
    // A registration is appended, so the newest is last; its text is the dictionary, one blank and
    // the key.
    EXPECT_EQ(keys.back(), "TestDictionary " + first);
    const std::vector<std::string> editors = VYRModel::RegisteredEditors();
    ASSERT_FALSE(editors.empty());
    EXPECT_EQ(editors.back(), "TestEditor");
    EXPECT_EQ(VYRJournal::Count("VYRPLMClientCoreKeyRegistration TestDictionary " + first), 1);
    EXPECT_EQ(VYRJournal::Count("AddRZMEditorProperties TestEditor"), 1);
}

TEST_F(ClientCoreTest, InitialisingADictionaryCallsTheInitialisationOfItsCreatedObject)
{
    // The creator is registered with the suffix "_INIT", while InitialiseDictionary below gets the
    // bare "TestCounting" and adds the suffix itself.
    VYRFillDictionary::RegisterFunctionCreation("TestCounting_INIT", &CreateCounting);
    initialisations = 0;
    EXPECT_EQ(VYRPLMClientCore::InitialiseDictionary("TestCounting"), S_OK);
    EXPECT_EQ(initialisations, 1);
}

TEST_F(ClientCoreTest, EachMissingStepOfTheInitialisationFails)
{
    VYRFillDictionary::RegisterFunctionCreation("TestNothing_INIT", &CreateNothing);
    VYRFillDictionary::RegisterFunctionCreation("TestNull_INIT", &CreateNull);
    // TestUnregistered has no creator, TestNothing creates an object that answers null for the
    // interface, and TestNull has a creator that returns null.
    for (const char* dictionary : {"TestUnregistered", "TestNothing", "TestNull", ""}) {
        SCOPED_TRACE(dictionary);
        EXPECT_TRUE(FAILED(VYRPLMClientCore::InitialiseDictionary(dictionary)));
    }
    EXPECT_TRUE(FAILED(VYRPLMClientCore::InitialiseDictionary(nullptr)));
}

}  // namespace
