// Loading the module registers everything in one fixed order; unloading destroys the key and the
// constants in reverse; the module loads again afterwards. Implementations' meta-classes are
// retrieved once and describe their dictionary entry.
#include <algorithm>
#include <functional>
#include <set>

#include "FrameTest.h"
#include "VYRMetaClass.h"
#include "VYRModel.h"
#include "VYRString.h"
#include "VYRUnicodeString.h"
#include "VYRConveniences.h"

namespace {

// What the journal shows of the key: its creation, then its registration (dictionary, key).
const char* const kKeyCreation = "VYRPLMClientCoreKeyCreation";
// Unlike the creation, this entry is compared with its arguments, which ties the registered key to
// the one the module exports.
const char* const kKeyRegistration = "VYRPLMClientCoreKeyRegistration";

std::string KeyText()
{
    // Symbol() loads the module if needed. The text is returned as a copy, so it outlives an
    // unloading of the module that owns the key. The key must be exported, as the address found is
    // used directly.
    return ModuleLibrary::Symbol<const VYRString*>(MemberSymbol("VYRPLMEnsSharedModelerKey", "key"))->CastToCharPtr();
}

std::vector<std::string> RegistrationJournal()
{
    // Entries that start with none of these are dropped, so other platform calls made during
    // loading do not disturb the comparison. The order of the journal is kept.
    static const std::vector<std::string> prefixes = {
        "AddDictionary ",     "fct_RetrieveMetaObject ",   "SetExtensionOf ",
        "VYRFillDictionary ", "RegisterFunctionCreation ", kKeyCreation,
        kKeyRegistration};
    std::vector<std::string> kept;
    for (const std::string& entry : VYRJournal::Entries())
        for (const std::string& prefix : prefixes)
            if (entry.rfind(prefix, 0) == 0) {
                // The creation is known by its name alone; the key shows in its registration.
                kept.push_back(prefix == kKeyCreation ? prefix : entry);
                // An entry is kept once at most, even if a prefix added later should overlap with
                // another.
                break;
            }
    return kept;
}

std::string Lines(const std::vector<std::string>& entries)
{
    // Joined into one text, so that a mismatch is shown as a difference between lines instead of
    // two long vectors.
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    return text;
}

std::vector<std::string> ExpectedRegistration(const std::string& key)
{
    // The key is a parameter because its text is read from the loaded module, not fixed here. With
    // the present tables the list has 34 lines: one for the marker, 29 for the entries and four at
    // the end.
    std::vector<std::string> expected;
    // The first entry's interface is the marker, whose meta-class is created and registered then.
    // Every argument the module passes is shown: the marker's meta-class registered with its own
    // identifier, the text "MetaObject", the integers 1, 0 and 2, and no text or pointer elsewhere.
    const std::string marker = "{AE136443-2448-41BE-B34C-B5FA9F04F587}";
    const std::string metaClass = VYRJournal::Guid(CLSID_VYRMetaClass);
    expected.push_back(
        "AddDictionary VYRIEnsAlreadyExtended " + marker + " " + metaClass +
        " \"VYRIEnsAlreadyExtended\" \"MetaObject\" (null) VYRIEnsAlreadyExtended (null) (null) 1 0 2 (null)");
    // An entry gives its retrieval, one line for each further type, then its dictionary line: five
    // lines for VYRIEnsAlreadyExtended with its three further types, two for VYRIEnsFactory with
    // none. The first late type has no SetExtensionOf line; EveryImplementationDescribesItsEntry
    // checks it through the meta-class.
    for (const ModuleEntry& entry : ModuleEntries()) {
        expected.push_back(std::string("fct_RetrieveMetaObject ") + entry.implementation);
        for (const char* type : entry.furtherTypes)
            expected.push_back(std::string("SetExtensionOf ") + entry.implementation + " " + type);
        // Each entry: no fourth argument, the integer 1 as its fifth.
        expected.push_back(std::string("VYRFillDictionary ") + entry.implementation + " " + entry.interfaceName +
                           " (null) 1");
    }
    // The creator and the marker's identifier follow after the last entry. The key comes at the
    // very end, created before it is registered because the registration takes its text.
    expected.push_back("RegisterFunctionCreation PLMEquipmentsAndSystemsDictionary_INIT");
    expected.push_back("VYRFillDictionary IID VYRIEnsAlreadyExtended " + marker + " " + metaClass + " (null)");
    // The bare name, matching what RegistrationJournal() puts in place of the creation's full
    // entry.
    expected.push_back(kKeyCreation);
    expected.push_back(std::string(kKeyRegistration) + " PLMEquipmentsAndSystemsDictionary " + key);
    return expected;
}

class LoadingTest : public FrameTest {};

TEST_F(LoadingTest, LoadingRegistersEverythingInOrderEachTimeTheModuleLoads)
{
    // The second round shows that unloading leaves nothing behind that would make a later load
    // skip or repeat a registration.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("load " + std::to_string(round));
        // SetUp has already loaded the module, and Handle() does nothing while it is loaded, so
        // without this the journal would stay empty. Unloading before the journal starts also
        // keeps the destruction out of it.
        ModuleLibrary::Unload();
        VYRJournal::Start();
        ModuleLibrary::Handle();
        VYRJournal::Stop();

        const std::string key = KeyText();
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(Lines(RegistrationJournal()), Lines(ExpectedRegistration(key)));

        // The reloaded module's registrations serve: an equipment extension gets the marker.
        VYRBaseUnknown_var reference = VYRModel::EquipmentReference("Box");
        VYRBaseUnknown_var extension = VYRModel::Extension(reference, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
        EXPECT_TRUE(Query(extension, kMarkerIid));
    }
}

TEST_F(LoadingTest, UnloadingDestroysTheKeyThenTheConstantsInReverse)
{
    // Copied now, because the key object is gone once the module is unloaded.
    const std::string key = KeyText();
    std::vector<std::string> expected = {"~VYRString " + key};
    // The table is in construction order, so walking it backwards gives the order of destruction:
    // the separator "." follows the key, and the package name "PLMEquipmentsAndSystemsDictionary"
    // comes last.
    for (auto constant = ModuleConstants().rbegin(); constant != ModuleConstants().rend(); ++constant)
        expected.push_back(std::string("~VYRUnicodeString ") + constant->value);
    // Used to pick the module's own strings out of the journal, as other strings may be destroyed
    // during the unloading too.
    const std::set<std::string> watched(expected.begin(), expected.end());

    VYRJournal::Start();
    // String recording is switched on for the unloading alone; strings destroyed by the test's own
    // preparation would otherwise mix with those looked for.
    VYRJournal::RecordStrings(true);
    ModuleLibrary::Unload();
    VYRJournal::RecordStrings(false);
    VYRJournal::Stop();

    std::vector<std::string> destroyed;
    for (const std::string& entry : VYRJournal::Entries())
        if (watched.count(entry)) destroyed.push_back(entry);
    // Comparing whole vectors checks order and number together: a constant destroyed twice, or not
    // at all, fails as well as one out of turn.
    EXPECT_EQ(destroyed, expected);
}

TEST_F(LoadingTest, TheKeyIsRegisteredUnderTheDictionaryOnceCreated)
{
    const std::string key = KeyText();
    // An empty key would turn the search below into one for the dictionary's name and a space,
    // which says nothing about the key.
    ASSERT_FALSE(key.empty());
    const std::vector<std::string> keys = VYRModel::RegisteredKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "PLMEquipmentsAndSystemsDictionary " + key), keys.end());
}

TEST_F(LoadingTest, ConstantsHoldTheirNames)
{
    for (const ModuleConstant& constant : ModuleConstants()) {
        SCOPED_TRACE(std::string(constant.className) + "::" + constant.member);
        // This is the address of the static member inside the loaded library, so it may be read
        // only while the module stays loaded.
        auto value = ModuleLibrary::Symbol<const VYRUnicodeString*>(MemberSymbol(constant.className, constant.member));
        ASSERT_NE(value, nullptr) << "not exported";
        EXPECT_EQ(VYRStr(*value), constant.value);
    }
}

// Every implementation's meta-class names its class, its interface and the late types of its
// entry, and a bound implementation answers IsA and IsAKindOf from it.
TEST_F(LoadingTest, EveryImplementationDescribesItsEntry)
{
    // One support reference serves for every entry, whatever its late type, because the creation
    // functions are called directly and not through the dictionary.
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    for (const ModuleEntry& entry : ModuleEntries()) {
        SCOPED_TRACE(entry.implementation);
        // Found by the implementation's name, without creating an object: the meta-class exists
        // from loading on.
        VYRMetaClass* meta = VYRMetaClass::fct_FindMetaObject(entry.implementation);
        ASSERT_NE(meta, nullptr);
        EXPECT_STREQ(meta->IsA(), entry.implementation);
        EXPECT_EQ(meta->GetTypeOfClass(), CodeExtension);
        EXPECT_STREQ(meta->GetFWname(), "VYREnsModeler");
        ASSERT_NE(VYRMetaClassAccess::InterfaceMeta(meta), nullptr);
        EXPECT_STREQ(VYRMetaClassAccess::InterfaceMeta(meta)->IsA(), entry.interfaceName);
        EXPECT_TRUE(VYRMetaClassAccess::Extends(meta, entry.lateType));
        for (const char* type : entry.furtherTypes) EXPECT_TRUE(VYRMetaClassAccess::Extends(meta, type)) << type;

        auto creation = ModuleLibrary::Symbol<CreationFunction>(entry.creation);
        ASSERT_NE(creation, nullptr);
        VYRBaseUnknown_var bound = Adopt(creation(support, nullptr));
        ASSERT_TRUE(bound);
        // Compared by address: the bound object must give the very meta-class found by name, not
        // an equal copy.
        EXPECT_EQ(bound->GetMetaObject(), meta);
        EXPECT_STREQ(bound->IsA(), entry.implementation);
        EXPECT_TRUE(bound->IsAKindOf(entry.implementation));
        EXPECT_TRUE(bound->IsAKindOf(entry.interfaceName));
        // An interface outside the entry must be refused; otherwise an IsAKindOf that agreed to
        // everything would pass the two checks above.
        EXPECT_FALSE(bound->IsAKindOf("VYRIPLMPort"));
    }
}

TEST_F(LoadingTest, RetrievingAMetaClassAgainGivesTheSameOneAndDeclaresNothingMore)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    // A second object, so that the two bindings below are made for different owners and neither
    // can stand in for the other.
    VYRBaseUnknown_var other = VYRModel::SupportReference("Rack");
    for (const ModuleEntry& entry : ModuleEntries()) {
        SCOPED_TRACE(entry.implementation);
        auto creation = ModuleLibrary::Symbol<CreationFunction>(entry.creation);
        ASSERT_NE(creation, nullptr);

        // The journal covers just the two creations. The retrievals and extension declarations
        // were made while the module loaded, so both counts must be zero here.
        VYRJournal::Start();
        VYRBaseUnknown_var first = Adopt(creation(support, nullptr));
        VYRBaseUnknown_var second = Adopt(creation(other, nullptr));
        VYRJournal::Stop();

        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        // Two separate implementations, which gives the next check its meaning: they share one
        // meta-class although they are not the same object.
        EXPECT_NE(first.Ptr(), second.Ptr());
        EXPECT_EQ(first->GetMetaObject(), second->GetMetaObject());
        EXPECT_EQ(VYRJournal::Count("fct_RetrieveMetaObject"), 0);
        EXPECT_EQ(VYRJournal::Count("SetExtensionOf"), 0);
    }
}

TEST_F(LoadingTest, AConstructorThatCannotAllocateLeavesTheCreationFunctionEmptyHanded)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    for (const ModuleEntry& entry : ModuleEntries()) {
        SCOPED_TRACE(entry.implementation);
        auto creation = ModuleLibrary::Symbol<CreationFunction>(entry.creation);
        ASSERT_NE(creation, nullptr);

        // Armed anew for each entry and after the symbol lookup, so that the failing allocation is
        // the first one made by the creation function.
        VYRFaultGate::Arm("", 1, VYRFaultMode::Allocation);
        VYRBaseUnknown* bound = nullptr;
        // The failure must show as a null result. An exception must not leave the function, since
        // its callers reach it through a plain function pointer.
        EXPECT_NO_THROW(bound = creation(support, nullptr));
        EXPECT_TRUE(VYRFaultGate::Fired());
        EXPECT_EQ(bound, nullptr);
        VYRFaultGate::Disarm();
        // Null when the test passes. Should an object have been made after all, a handle takes it
        // over, so that it does not also upset the session's closing check.
        Adopt(bound);
    }
}

// ClassId and ClassName answer from the marker's meta-class, so that either, called before any
// other use, creates and registers it.
TEST_F(LoadingTest, TheMarkerMetaClassIsCreatedByWhicheverOfItsStaticsComesFirst)
{
    // The address of the static pointer itself, hence the double pointer: the test clears it and
    // puts it back.
    auto metaObject = ModuleLibrary::Symbol<VYRMetaClass**>(MemberSymbol("VYRIEnsAlreadyExtended", "meta_object"));
    // Written out in full because MemberSymbol() forms the names of data members and cannot
    // express a function's parameter list.
    auto classId = ModuleLibrary::Symbol<const IID& (*)()>("_ZN22VYRIEnsAlreadyExtended7ClassIdEv");
    auto className = ModuleLibrary::Symbol<const char* (*)()>("_ZN22VYRIEnsAlreadyExtended9ClassNameEv");
    auto exportedIid = ModuleLibrary::Symbol<const IID*>("IID_VYRIEnsAlreadyExtended");
    ASSERT_NE(metaObject, nullptr);
    ASSERT_NE(classId, nullptr);
    ASSERT_NE(className, nullptr);
    ASSERT_NE(exportedIid, nullptr);
    EXPECT_EQ(*exportedIid, kMarkerIid);

    const std::vector<std::pair<const char*, std::function<void()>>> firstUses = {
        {"ClassId", [&] { EXPECT_EQ(classId(), kMarkerIid); }},
        {"ClassName", [&] { EXPECT_STREQ(className(), "VYRIEnsAlreadyExtended"); }},
    };
    // The meta-class made while loading, kept so that it can be restored. It must exist, or
    // clearing the pointer below would not change anything.
    VYRMetaClass* const loaded = *metaObject;
    ASSERT_NE(loaded, nullptr);
    // In each round the pointer is cleared first, which puts the module back to the state before
    // the marker's meta-class was made; the static under test is then the first to need it.
    for (const auto& [name, use] : firstUses) {
        SCOPED_TRACE(name);
        *metaObject = nullptr;
        VYRJournal::Start();
        use();
        // The second use finds the pointer set and must not register again, so the journal shows
        // one AddDictionary entry and not two.
        use();
        VYRJournal::Stop();
        // Taken out, and the loaded meta-class put back, before any check: a failed ASSERT leaves
        // the test at once and would otherwise leave the module with the replacement.
        VYRMetaClass* created = *metaObject;
        *metaObject = loaded;

        ASSERT_NE(created, nullptr);
        EXPECT_EQ(VYRJournal::Count("AddDictionary VYRIEnsAlreadyExtended"), 1);
        // The replacement must describe the marker as fully as the one made at loading: name,
        // identifier, kind, parent and framework.
        EXPECT_STREQ(created->IsA(), "VYRIEnsAlreadyExtended");
        EXPECT_EQ(created->GetClassId(), kMarkerIid);
        EXPECT_EQ(created->GetTypeOfClass(), Interface);
        EXPECT_EQ(created->GetParent(), VYRBaseUnknown::MetaObject());
        EXPECT_STREQ(created->GetFWname(), "VYREnsModeler");
    }
}

}  // namespace
