// The exact answers of the extension look-up, the factory's attribute write and the marker's
// handle where a call fails, succeeds with nothing, or answers a success other than S_OK.
#include <string>
#include <vector>

#include "VYRModuleTest.h"

#include "VYRCallTurn.h"
#include "VYREnsSharedExtensionServices.h"
#include "VYRError.h"
#include "VYRIEnsAlreadyExtended.h"
#include "VYRIEnsFactory.h"
#include "VYRModel.h"

namespace {

using call_turn::kInjected;

// Late types on which the dictionary binds the wanted interface (the factory) or does not.
const char* const kOffersWanted = "PCCMemRZMReference";
const char* const kLacksWanted = "PCCMemPLMEnsRefSupport";
const IID& kWanted = IID_VYRIEnsFactory;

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

class FactoryStatus : public VYRModuleTest {
protected:
    // The turn of the value query: the first query after the parameter is made.
    static long ValueQuery()
    {
        VYRBaseUnknown_var scratch = VYRModel::Reference("Scratch");
        VYRIEnsFactory_var factory(scratch);
        const std::vector<std::string> calls =
            call_turn::CleanCalls([&] { EXPECT_EQ(factory->MakeSupport(nullptr), S_OK); });
        return call_turn::TurnAfter(calls, "QueryInterface", "VYRICkeParmFactory::CreateString");
    }
};

// A failed value query answers its own status; one that succeeds, with S_OK or another success,
// without handing back a value writes nothing and fails; with the value it writes.
TEST_F(FactoryStatus, TheValueQueryDecidesTheAnswer)
{
    const long query = ValueQuery();
    ASSERT_GT(query, 0);
    struct Case {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        HRESULT answer;
        const char* written;
    };
    const Case cases[] = {
        {"failed", VYRFaultMode::Status, kInjected, kInjected, ""},
        {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL, ""},
        {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL, ""},
        {"another success with the value", VYRFaultMode::SuccessWithResult, S_FALSE, S_OK, "SharedSupportPart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
        VYRIEnsFactory_var factory(plain);
        ASSERT_TRUE(factory);
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", query, c.mode, c.status,
                                         [&] { return factory->MakeSupport(nullptr); }),
                  c.answer);
        EXPECT_EQ(VYRModel::GetString(plain, "V_discipline"), c.written);
    }
}

using MarkerHandle = VYRModuleTest;

// The marker's handle: `->` on an empty handle raises the platform error; on a set one it gives
// the marker, which answers as the module's marker implementation.
TEST_F(MarkerHandle, ArrowRaisesOnAnEmptyHandleAndGivesTheMarkerOnASetOne)
{
    VYRIEnsAlreadyExtended_var empty;
    EXPECT_THROW((void)empty->IsA(), VYRError);

    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
    VYRBaseUnknown_var extension = VYRModel::Extension(equipment, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
    VYRIEnsAlreadyExtended_var marker(extension);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker.operator->(), marker.Ptr());
    EXPECT_STREQ(marker->IsA(), "VYREEnsAlreadyExtended");

    VYRIEnsAlreadyExtended_var none(equipment);
    EXPECT_FALSE(none);
    EXPECT_THROW((void)none->IsA(), VYRError);
}

}  // namespace
