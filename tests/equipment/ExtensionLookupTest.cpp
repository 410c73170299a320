// Finding an object's PLM extension of the Equipments and Systems or the electrical package.
#include <string>
#include <vector>

#include "VYRModuleTest.h"

#include "VYRFaultCase.h"
#include "VYRTestStatuses.h"

#include "VYRError.h"
#include "VYREnsSharedExtensionServices.h"
#include "VYRIEnsFactory.h"
#include "VYRModel.h"
#include "VYRCallTurn.h"
#include "VYRIEnsAlreadyExtended.h"

namespace {

// Extension objects offer only what the dictionary binds on their late type: on this late type
// the module's factory binds, on the other nothing of the wanted interface.
const char* const kOffersWanted = "PCCMemRZMReference";
const char* const kLacksWanted = "PCCMemPLMEnsRefSupport";
const IID& kWanted = IID_VYRIEnsFactory;

// Knowledge types of extensions, by the package of their first platform-defined type.
const char* const kEquipmentsAndSystems = "PLMEnsRefSupport";
const char* const kElectrical = "ElectricalPhysicalPart";
const char* const kCore = "PLMCoreReference";
// A customer's type in its own package deriving from an Equipments and Systems type qualifies; a
// customer's type placed in the Equipments and Systems package over a core type does not.
const char* const kCustomerOverEquipments = "AcmeTrayExtension";
const char* const kCustomerOverCore = "AcmeCoreExtension";

struct ExtensionSpec {
    const char* knowledgeType;
    const char* lateType;
};

class ExtensionLookup : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        VYRModel::AddType(kCustomerOverEquipments, kEquipmentsAndSystems, "AcmeDictionary");
        VYRModel::AddType(kCustomerOverCore, kCore, "PLMEquipmentsAndSystemsDictionary");
        host_ = VYRModel::Reference("Host");
    }

    void TearDown() override
    {
        host_ = nullptr;
        VYRModuleTest::TearDown();
    }

    std::vector<VYRBaseUnknown_var> Attach(const std::vector<ExtensionSpec>& specs)
    {
        std::vector<VYRBaseUnknown_var> attached;
        for (const ExtensionSpec& spec : specs)
            attached.push_back(VYRModel::Extension(host_, spec.lateType, spec.knowledgeType));
        return attached;
    }

    static std::vector<int> RefCounts(const std::vector<VYRBaseUnknown_var>& objects)
    {
        std::vector<int> counts;
        for (const VYRBaseUnknown_var& object : objects) counts.push_back(VYRAudit::RefCount(object));
        return counts;
    }

    // The identity of the object behind an interface pointer (a bound implementation answers the
    // identity of the object it is bound to).
    static VYRBaseUnknown* Identity(VYRBaseUnknown* object) { return vyrtest::Identity(object).Ptr(); }

    VYRBaseUnknown_var host_;
};

// One table of extension lists, one body: which extension, by its position in the list, is found.
struct LookupCase {
    const char* name;
    std::vector<ExtensionSpec> extensions;
    int found;  // position from 0, -1 for none
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ExtensionLookupTable : public ExtensionLookup, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ExtensionLookupTable, FindsTheFirstQualifyingExtensionOfferingTheInterface)
{
    std::vector<VYRBaseUnknown_var> extensions = Attach(GetParam().extensions);
    const std::vector<int> before = RefCounts(extensions);

    VYRBaseUnknown* found = nullptr;
    HRESULT hr = VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted);

    if (GetParam().found < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(SUCCEEDED(hr));
        EXPECT_EQ(Identity(found), extensions[GetParam().found].Ptr());
        VYRBaseUnknown_var wanted;
        wanted.CastTo(found, kWanted);
        EXPECT_EQ(wanted.Ptr(), found) << "not the wanted interface";
        found->Release();
    }
    EXPECT_EQ(RefCounts(extensions), before) << "a listed extension was not released exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExtensionLookupTable,
    ::testing::Values(
        LookupCase{"OnlyElectrical", {{kElectrical, kOffersWanted}}, 0},
        LookupCase{"OnlyEquipmentsAndSystems", {{kEquipmentsAndSystems, kOffersWanted}}, 0},
        LookupCase{"FirstOfTwoQualifying", {{kEquipmentsAndSystems, kOffersWanted}, {kElectrical, kOffersWanted}}, 0},
        LookupCase{"FirstOfTwoQualifyingElectricalFirst",
                   {{kElectrical, kOffersWanted}, {kEquipmentsAndSystems, kOffersWanted}},
                   0},
        LookupCase{"QualifyingWithoutInterfacePassedOver",
                   {{kEquipmentsAndSystems, kLacksWanted}, {kElectrical, kOffersWanted}},
                   1},
        LookupCase{"OtherPackagePassedOver", {{kCore, kOffersWanted}, {kElectrical, kOffersWanted}}, 1},
        LookupCase{"PackageOfFirstPlatformTypeDecides",
                   {{kCustomerOverCore, kOffersWanted}, {kCustomerOverEquipments, kOffersWanted}},
                   1},
        LookupCase{"StopsAtTheFirstAmongMany",
                   {{kCore, kOffersWanted},
                    {kEquipmentsAndSystems, kLacksWanted},
                    {kElectrical, kOffersWanted},
                    {kEquipmentsAndSystems, kOffersWanted},
                    {kElectrical, kOffersWanted}},
                   2},
        LookupCase{"NoneQualifies", {{kCore, kOffersWanted}, {kCustomerOverCore, kOffersWanted}}, -1},
        LookupCase{"QualifyingNoneOffersTheInterface",
                   {{kEquipmentsAndSystems, kLacksWanted}, {kElectrical, kLacksWanted}},
                   -1},
        LookupCase{"NoExtensions", {}, -1}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// The second qualifying extension costs no platform call at all: the search made with it listed
// after the first is, call for call, the search made with the first alone.
TEST_F(ExtensionLookup, SecondQualifyingExtensionIsNeverQueried)
{
    VYRBaseUnknown_var alone = VYRModel::Reference("Alone");
    VYRModel::Extension(alone, kOffersWanted, kEquipmentsAndSystems);
    std::vector<VYRBaseUnknown_var> pair =
        Attach({{kEquipmentsAndSystems, kOffersWanted}, {kElectrical, kOffersWanted}});

    VYRBaseUnknown* found = nullptr;
    VYRJournal::Start();
    ASSERT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(alone, found, CLSID_VYRBaseUnknown), S_OK);
    const std::vector<std::string> withFirstAlone = VYRJournal::Entries();
    ASSERT_NE(found, nullptr);
    found->Release();
    found = nullptr;

    VYRJournal::Start();
    ASSERT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(host_, found, CLSID_VYRBaseUnknown), S_OK);
    const std::vector<std::string> withSecond = VYRJournal::Entries();
    VYRJournal::Stop();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Identity(found), pair[0].Ptr());
    found->Release();

    EXPECT_EQ(withSecond, withFirstAlone);
}

TEST_F(ExtensionLookup, NothingToFindAnswersSuccessWithoutExtension)
{
    VYRBaseUnknown* found = nullptr;
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted), S_OK);
    EXPECT_EQ(found, nullptr);

    // An object that carries no extensions at all, such as a knowledge parameter, cannot be listed.
    VYRBaseUnknown_var parameter = VYRModel::StringParameter("Label", "Tray");
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(parameter, found, kWanted), S_OK);
    EXPECT_EQ(found, nullptr);
}

TEST_F(ExtensionLookup, NullObjectIsRefusedAndTheOutPointerUntouched)
{
    VYRBaseUnknown* found = nullptr;
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(nullptr, found, kWanted), E_INVALIDARG);
    EXPECT_EQ(found, nullptr);
}

// Filling an out pointer that already holds an object would lose the caller's reference on it.
TEST_F(ExtensionLookup, OutPointerAlreadySetIsRefusedAndKept)
{
    std::vector<VYRBaseUnknown_var> extensions = Attach({{kElectrical, kOffersWanted}});
    VYRBaseUnknown* held = host_.Ptr();
    held->AddRef();
    const std::vector<int> before = RefCounts(extensions);
    const int heldCount = VYRAudit::RefCount(held);

    VYRBaseUnknown* found = held;
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted), E_INVALIDARG);
    EXPECT_EQ(found, held);
    EXPECT_EQ(VYRAudit::RefCount(held), heldCount);
    EXPECT_EQ(RefCounts(extensions), before);
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(nullptr, found, kWanted), E_INVALIDARG);
    EXPECT_EQ(found, held);
    held->Release();
}

// A failure while examining one extension skips only that extension.
using EntryFault = vyrtest::FaultCase;

class ExtensionLookupEntryFault : public ExtensionLookup, public ::testing::WithParamInterface<EntryFault> {};

TEST_P(ExtensionLookupEntryFault, SkipsTheEntryAndFindsTheNext)
{
    std::vector<VYRBaseUnknown_var> extensions =
        Attach({{kEquipmentsAndSystems, kOffersWanted}, {kElectrical, kOffersWanted}});
    const std::vector<int> before = RefCounts(extensions);

    VYRFaultGate::Arm(GetParam().operation, 1, GetParam().mode);
    VYRBaseUnknown* found = nullptr;
    HRESULT hr = VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(Identity(found), extensions[1].Ptr());
    found->Release();
    EXPECT_EQ(RefCounts(extensions), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExtensionLookupEntryFault,
    ::testing::Values(
        EntryFault{"ExtensionTypeFails", "VYRWMMPExtension::GetExtensionType", VYRFaultMode::Status},
        EntryFault{"NoExtensionType", "VYRWMMPExtension::GetExtensionType", VYRFaultMode::Empty},
        EntryFault{"KnowledgeTypeFails", "VYRPLMTypeH::GetIType", VYRFaultMode::Status},
        EntryFault{"NoKnowledgeType", "VYRPLMTypeH::GetIType", VYRFaultMode::Empty},
        EntryFault{"FirstTypeFails", "VYRCkeTypeProtectedServices::FindFirstKorvType", VYRFaultMode::Status},
        EntryFault{"NoFirstType", "VYRCkeTypeProtectedServices::FindFirstKorvType", VYRFaultMode::Empty},
        EntryFault{"PackageFails", "VYRCkePLMNavServices::RetrievePackageNameFromType", VYRFaultMode::Status}),
    vyrtest::FaultCaseName);

TEST_F(ExtensionLookup, FailureOnTheLastEntryExaminedIsTheAnswer)
{
    Attach({{kCore, kOffersWanted}, {kElectrical, kOffersWanted}});
    const HRESULT injected = static_cast<HRESULT>(0x80070005);
    VYRFaultGate::Arm("VYRCkePLMNavServices::RetrievePackageNameFromType", 2, VYRFaultMode::Status, injected);

    VYRBaseUnknown* found = nullptr;
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted), injected);
    EXPECT_EQ(found, nullptr);
}

TEST_F(ExtensionLookup, FailedListingAnswersSuccessWithoutExtension)
{
    std::vector<VYRBaseUnknown_var> extensions = Attach({{kElectrical, kOffersWanted}});
    const std::vector<int> before = RefCounts(extensions);
    VYRFaultGate::Arm("VYRWMMPExtendable::ListExtensions", 1, VYRFaultMode::Status);

    VYRBaseUnknown* found = nullptr;
    EXPECT_EQ(VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted), S_OK);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(RefCounts(extensions), before);
}

// A platform error raised at any call of the search passes to the caller, and every listed
// extension is still released exactly once.
TEST_F(ExtensionLookup, PlatformErrorAtAnyCallReleasesEveryListedExtension)
{
    std::vector<VYRBaseUnknown_var> extensions =
        Attach({{kCore, kOffersWanted}, {kEquipmentsAndSystems, kLacksWanted}, {kElectrical, kOffersWanted}});
    const std::vector<int> before = RefCounts(extensions);

    for (long n = 1;; n++) {
        VYRFaultGate::Arm("", n, VYRFaultMode::Raise);
        VYRBaseUnknown* found = nullptr;
        bool raised = false;
        try {
            VYREnsSharedExtensionServices::GetPLMExtension(host_, found, kWanted);
        } catch (const VYRError&) {
            raised = true;
        }
        bool fired = VYRFaultGate::Fired();
        VYRFaultGate::Disarm();
        if (found) found->Release();
        if (!fired) {
            EXPECT_NE(found, nullptr);
            break;
        }
        EXPECT_TRUE(raised) << "call " << n;
        EXPECT_EQ(found, nullptr) << "call " << n;
        EXPECT_EQ(RefCounts(extensions), before) << "call " << n;
        ASSERT_LT(n, 1000) << "the search never ends its calls";
    }
}

}  // namespace

namespace {

using call_turn::kInjected;

class ExtensionLookupStatus : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        host_ = VYRModel::Reference("Host");
    }
    void TearDown() override
    {
        host_ = nullptr;
        VYRModuleTest::TearDown();
    }

    HRESULT Lookup(VYRBaseUnknown_var& found)
    {
        VYRBaseUnknown* raw = nullptr;
        HRESULT status = VYREnsSharedExtensionServices::GetPLMExtension(host_, raw, kWanted);
        found = raw;
        if (raw) raw->Release();
        return status;
    }

    VYRBaseUnknown_var host_;
};

// With nothing found, the answer is the status of the last call made for the last entry examined:
// the package read of an extension of another package, or the failed query of a qualifying one.
TEST_F(ExtensionLookupStatus, NothingFoundAnswersTheLastCallsStatus)
{
    VYRBaseUnknown_var lacking = VYRModel::Extension(host_, kLacksWanted, "ElectricalPhysicalPart");
    void* probe = nullptr;
    const HRESULT refused = lacking->QueryInterface(kWanted, &probe);
    ASSERT_TRUE(FAILED(refused));
    ASSERT_EQ(probe, nullptr);

    VYRBaseUnknown_var found;
    EXPECT_EQ(Lookup(found), refused) << "a qualifying extension without the interface, examined last";
    EXPECT_FALSE(found);

    VYRModel::Extension(host_, kOffersWanted, "PLMCoreReference");
    EXPECT_EQ(Lookup(found), S_OK) << "an extension of another package examined last";
    EXPECT_FALSE(found);
}

// The match's own query answers: a success other than S_OK is passed on with the extension.
TEST_F(ExtensionLookupStatus, AMatchAnswersItsQuerysOwnSuccess)
{
    VYRBaseUnknown_var extension = VYRModel::Extension(host_, kOffersWanted, "PLMEnsRefSupport");
    VYRBaseUnknown_var found;
    const std::vector<std::string> calls = call_turn::CleanCalls([&] { ASSERT_EQ(Lookup(found), S_OK); });
    found = nullptr;
    const long query =
        call_turn::TurnAfter(calls, "QueryInterface", "VYRCkePLMNavServices::RetrievePackageNameFromType");
    ASSERT_GT(query, 0);

    EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", query, VYRFaultMode::SuccessWithResult, S_FALSE,
                                     [&] { return Lookup(found); }),
              S_FALSE);
    EXPECT_TRUE(found);

    found = nullptr;
    EXPECT_EQ(
        call_turn::AnswerUnder("QueryInterface", query, VYRFaultMode::Status, kInjected, [&] { return Lookup(found); }),
        kInjected);
    EXPECT_FALSE(found);
}

}  // namespace
