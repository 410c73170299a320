// Loading and unloading a module with the platform's loader.
#include <filesystem>
#include <fstream>

#include "TestModuleFixture.h"

namespace {

namespace fs = std::filesystem;

// Adds to the audited fixture a way to load the test module with a descriptor the test chooses,
// while the module at its usual path keeps its own.
class LoaderTest : public AuditedTest {
protected:
    // A copy of the test module under another name, with the descriptor given.
    static std::string CopyOfTheModule(const std::string& folder, const char* descriptor)
    {
        fs::path directory = fs::path(VYR_TEST_BINARY_DIR) / folder;
        fs::create_directories(directory);
        fs::path library = directory / "libVYRCoreTestModuleCopy.so";
        // A rerun finds the library of the run before; without overwrite_existing the copy would
        // raise on it.
        fs::copy_file(VYR_TEST_MODULE_PATH, library, fs::copy_options::overwrite_existing);
        // An old descriptor has to go first, or the case without one would find the file left by
        // an earlier run. Removing a file that is not there is no error.
        fs::remove(directory / "VYRCoreTestModuleCopy.dsc");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the loader looks for it.
        if (descriptor) std::ofstream(directory / "VYRCoreTestModuleCopy.dsc") << descriptor;
        return library.string();
    }
};

TEST_F(LoaderTest, LoadingRunsTheStaticInitialisersAndUnloadingTheRegisteredDestructions)
{
    // The journal has to run before the load, since the registrations are made while the library
    // is being loaded.
    VYRJournal::Start();
    std::string error;
    void* module = VYRModuleLoader::Load(VYR_TEST_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    std::vector<std::string> registrations;
    // A position of 0 from rfind means that the entry begins with that word. Other entries are
    // left out, so the comparison below fixes the order of these registrations only.
    for (const std::string& entry : VYRJournal::Entries())
        if (entry.rfind("VYRFillDictionary", 0) == 0 || entry.rfind("RegisterFunctionCreation", 0) == 0)
            registrations.push_back(entry);
    EXPECT_EQ(registrations, (std::vector<std::string>{"VYRFillDictionary VYRETestGreeting VYRITestGreeting (null) 1",
                                                       "VYRFillDictionary VYRETestFragile VYRITestGreeting (null) 1",
                                                       "RegisterFunctionCreation VYRTestCreator"}));
    EXPECT_EQ(VYRJournal::Count("SetExtensionOf VYRETestGreeting VYRTestOtherThing"), 1);

    VYRJournal::Start();
    // String destructions are looked for below, so their recording is switched on before the
    // unload that causes them.
    VYRJournal::RecordStrings(true);
    VYRModuleLoader::Unload(module);
    EXPECT_EQ(VYRJournal::Count("~VYRUnicodeString VYRTestModuleConstant"), 1);
}

TEST_F(LoaderTest, UnloadedModuleBindsNothingAndLoadsAgain)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    std::string error;
    void* module = VYRModuleLoader::Load(VYR_TEST_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    {
        // The handle is a temporary that ends with this statement. It must not outlive the unload,
        // because releasing the implementation runs code that lies in the module.
        EXPECT_TRUE(TestGreeting_var(thing));
    }
    VYRModuleLoader::Unload(module);

    EXPECT_TRUE(!TestGreeting_var(thing));
    void* created = reinterpret_cast<void*>(0x1);
    EXPECT_LT(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &created), 0);
    EXPECT_EQ(created, nullptr);

    module = VYRModuleLoader::Load(VYR_TEST_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    {
        TestGreeting_var greeting(thing);
        ASSERT_TRUE(greeting);
        EXPECT_EQ(greeting->Greet(), 1) << "a module loaded again starts afresh";
    }
    VYRModuleLoader::Unload(module);
}

TEST_F(LoaderTest, DescriptorDefectRefusesTheModuleAndLeavesNothingRegistered)
{
    struct Case {
        const char* folder;
        const char* descriptor;  // null: no descriptor at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing_precondition", "VYRETestGreeting NoSuchFunction_PreCond\n", "NoSuchFunction_PreCond"},
        {"malformed_line", "# a comment\n\nVYRETestGreeting\n", ":3:"},
        {"no_descriptor", nullptr, "VYRCoreTestModuleCopy.dsc"},
    };
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    for (const Case& c : cases) {
        std::string library = CopyOfTheModule(c.folder, c.descriptor);
        std::string error;
        EXPECT_EQ(VYRModuleLoader::Load(library, error), nullptr) << c.folder;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.folder << ": " << error;
        EXPECT_TRUE(!TestGreeting_var(thing)) << c.folder << ": an entry of the refused module survived";
    }
}

TEST_F(LoaderTest, UnknownLibraryIsRefusedWithAReason)
{
    std::string error;
    EXPECT_EQ(VYRModuleLoader::Load("/nonexistent/libVYRNothing.so", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
