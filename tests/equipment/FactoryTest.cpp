// Typing a reference as an equipment or a support through the platform's binding of VYRIEnsFactory.
#include <string>

#include "VYRModuleTest.h"

#include "VYRFaultCase.h"
#include "VYRTestStatuses.h"

#include "VYRError.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscSupportReference.h"
#include "VYRModel.h"
#include <vector>
#include "VYRCallTurn.h"
#include "VYREnsSharedExtensionServices.h"
#include "VYRIEnsAlreadyExtended.h"

extern "C" VYRBaseUnknown* CreateBOAVYRIEnsFactoryVYREEnsFactory(VYRBaseUnknown* object, VYRBaseUnknown* context);

namespace {

const char* const kDiscipline = "V_discipline";

enum class Make { Equipment, Support };

HRESULT Apply(const VYRIEnsFactory_var& factory, Make make, const VYRBaseUnknown_var& type = nullptr)
{
    return make == Make::Equipment ? factory->MakeEquipment(type) : factory->MakeSupport(type);
}

const char* Name(Make make) { return make == Make::Equipment ? "Equipment" : "Support"; }

// The factory built straight from the creation function, bound to the object given.
VYRIEnsFactory_var CreateFactoryOn(VYRBaseUnknown* object)
{
    return vyrtest::Adopt<VYRIEnsFactory_var>(CreateBOAVYRIEnsFactoryVYREEnsFactory(object, nullptr));
}

class Factory : public VYRModuleTest {};

// With no type given, the discipline itself is written, and the reference becomes of that kind.
class FactoryWithoutType : public VYRModuleTest, public ::testing::WithParamInterface<Make> {};

TEST_P(FactoryWithoutType, WritesExactlyTheDiscipline)
{
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);
    ASSERT_FALSE(factory->IsAlreadyTyped());

    EXPECT_EQ(Apply(factory, GetParam()), S_OK);

    const bool equipment = GetParam() == Make::Equipment;
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), equipment ? "SharedEquipmentPart" : "SharedSupportPart");
    VYRIEnsPLMEntity_var entity(plain);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->IsEquipment(), equipment);
    EXPECT_EQ(entity->IsSupport(), !equipment);
    EXPECT_TRUE(factory->IsAlreadyTyped());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FactoryWithoutType, ::testing::Values(Make::Equipment, Make::Support),
                         [](const ::testing::TestParamInfo<Make>& info) { return std::string(Name(info.param)); });

// A reference that already has a kind is never retyped: the second call fails whichever kind it
// asks for, and the first discipline stays.
class FactoryRetyping : public VYRModuleTest, public ::testing::WithParamInterface<std::tuple<Make, Make>> {};

TEST_P(FactoryRetyping, SecondTypingFailsAndKeepsTheFirst)
{
    const auto [first, second] = GetParam();
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);
    ASSERT_EQ(Apply(factory, first), S_OK);
    const std::string written = VYRModel::GetString(plain, kDiscipline);

    EXPECT_EQ(Apply(factory, second), E_FAIL);
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), written);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FactoryRetyping,
                         ::testing::Combine(::testing::Values(Make::Equipment, Make::Support),
                                            ::testing::Values(Make::Equipment, Make::Support)),
                         [](const ::testing::TestParamInfo<std::tuple<Make, Make>>& info) {
                             return std::string(Name(std::get<0>(info.param))) + "Then" + Name(std::get<1>(info.param));
                         });

TEST_F(Factory, ReferencesOfEveryKindAreAlreadyTypedAndRefused)
{
    VYRModel::AddType("CableTraySupport", "SharedSupportPart");
    VYRModel::AddType("EnsConduitPart", "PLMCoreReference", "PLMEquipmentsAndSystemsDictionary");
    struct Case {
        const char* what;
        VYRBaseUnknown_var reference;
    } cases[] = {
        {"support", VYRModel::SupportReference("Tray")},
        {"equipment", VYRModel::EquipmentReference("Motor")},
        {"derived support", VYRModel::SupportReference("Bracket", "CableTraySupport")},
        {"other kind", VYRModel::TypedReference("Conduit", "EnsConduitPart")},
    };
    for (const Case& c : cases) {
        const std::string before = VYRModel::GetString(c.reference, kDiscipline);
        VYRIEnsFactory_var factory(c.reference);
        ASSERT_TRUE(factory) << c.what;
        EXPECT_TRUE(factory->IsAlreadyTyped()) << c.what;
        EXPECT_EQ(factory->MakeEquipment(nullptr), E_FAIL) << c.what;
        EXPECT_EQ(factory->MakeSupport(nullptr), E_FAIL) << c.what;
        EXPECT_EQ(VYRModel::GetString(c.reference, kDiscipline), before) << c.what;
    }
}

TEST_F(Factory, TypeDerivedFromSupportIsWrittenBySupportAndRefusedByEquipment)
{
    VYRModel::AddType("CableTraySupport", "SharedSupportPart");
    VYRBaseUnknown_var trayType = VYRModel::Type("CableTraySupport");
    ASSERT_TRUE(trayType);
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);

    EXPECT_EQ(factory->MakeEquipment(trayType), E_FAIL);
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "");
    EXPECT_FALSE(factory->IsAlreadyTyped());

    EXPECT_EQ(factory->MakeSupport(trayType), S_OK);
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "CableTraySupport");
    VYRIEnsPLMEntity_var entity(plain);
    ASSERT_TRUE(entity);
    EXPECT_TRUE(entity->IsSupport());
}

// What the factory writes is what the module's own preconditions read: a reference made a support
// offers the support behaviours, one made an equipment offers the equipment behaviour.
TEST_F(Factory, TypedReferenceOffersTheModulesBehavioursOfItsKind)
{
    VYRBaseUnknown_var tray = VYRModel::Reference("Tray");
    VYRBaseUnknown_var motor = VYRModel::Reference("Motor");
    ASSERT_FALSE(VYRIEscSupportReference_var(tray));
    ASSERT_FALSE(VYRIEnsSupportDefinition_var(tray));
    ASSERT_FALSE(VYRIEnsEquipment_var(motor));

    ASSERT_EQ(VYRIEnsFactory_var(tray)->MakeSupport(nullptr), S_OK);
    ASSERT_EQ(VYRIEnsFactory_var(motor)->MakeEquipment(nullptr), S_OK);

    EXPECT_TRUE(VYRIEscSupportReference_var(tray));
    EXPECT_TRUE(VYRIEnsSupportDefinition_var(tray));
    EXPECT_FALSE(VYRIEnsEquipment_var(tray));
    EXPECT_TRUE(VYRIEnsEquipment_var(motor));
    EXPECT_FALSE(VYRIEscSupportReference_var(motor));
}

TEST_F(Factory, WithoutEntityInterfaceNothingIsTypedOrAlreadyTyped)
{
    // A knowledge parameter is no PLM entity; an unbound factory has no object at all.
    VYRBaseUnknown_var parameter = VYRModel::StringParameter("Label", "Tray");
    for (VYRBaseUnknown* object : {parameter.Ptr(), static_cast<VYRBaseUnknown*>(nullptr)}) {
        VYRIEnsFactory_var factory = CreateFactoryOn(object);
        ASSERT_TRUE(factory);
        EXPECT_FALSE(factory->IsAlreadyTyped());
        EXPECT_EQ(factory->MakeEquipment(nullptr), E_FAIL);
        EXPECT_EQ(factory->MakeSupport(nullptr), E_FAIL);
    }
}

// The discipline is written through a value obtained from a volatile parameter. Each way that can
// go wrong is a failure that leaves the reference as it was, never a success that wrote nothing.
using WriterFault = vyrtest::FaultCase;

class FactoryWriterFault : public VYRModuleTest, public ::testing::WithParamInterface<WriterFault> {};

TEST_P(FactoryWriterFault, FailsAndLeavesTheReferenceUntyped)
{
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);

    VYRFaultGate::Arm(GetParam().operation, 1, GetParam().mode);
    HRESULT hr = factory->MakeSupport(nullptr);
    ASSERT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "");
    EXPECT_FALSE(factory->IsAlreadyTyped());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FactoryWriterFault,
    ::testing::Values(WriterFault{"NoDisciplineType", "VYRCkePLMNavPublicServices::RetrieveKnowledgeType",
                                  VYRFaultMode::Empty},
                      WriterFault{"DisciplineTypeRetrievedWithAFailure",
                                  "VYRCkePLMNavPublicServices::RetrieveKnowledgeType", VYRFaultMode::StatusWithResult},
                      WriterFault{"NoParameterFactory", "VYRParmDictionary::GetVolatileFactory", VYRFaultMode::Empty},
                      WriterFault{"NoParameter", "VYRICkeParmFactory::CreateString", VYRFaultMode::Empty},
                      WriterFault{"TypeNameUnread", "VYRIType::GetName", VYRFaultMode::Status},
                      WriterFault{"WriteFails", "VYRIPsiPLMPropertiesForApplication::SetValue", VYRFaultMode::Status}),
    vyrtest::FaultCaseName);

// The value query is found by its place in a typing's journal: the first query made after the
// parameter is created.
TEST_F(Factory, ValueQueryThatHandsBackNothingFailsWithoutTyping)
{
    long valueQuery = 0;
    {
        VYRBaseUnknown_var scratch = VYRModel::Reference("Scratch");
        VYRIEnsFactory_var scratchFactory(scratch);
        ASSERT_TRUE(scratchFactory);
        VYRJournal::Start();
        ASSERT_EQ(scratchFactory->MakeSupport(nullptr), S_OK);
        VYRJournal::Stop();
        long queries = 0;
        bool parameterMade = false;
        for (const std::string& entry : VYRJournal::Entries()) {
            if (entry.rfind("VYRICkeParmFactory::CreateString", 0) == 0) parameterMade = true;
            if (entry != "QueryInterface") continue;
            ++queries;
            if (parameterMade) {
                valueQuery = queries;
                break;
            }
        }
    }
    ASSERT_GT(valueQuery, 0);

    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);
    VYRFaultGate::Arm("QueryInterface", valueQuery, VYRFaultMode::Empty);
    HRESULT hr = factory->MakeSupport(nullptr);
    ASSERT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "");
}

// A platform error raised at any call of a typing passes to the caller, leaves the reference
// untyped, and the unwinding releases everything obtained (the audit at the end of the test).
TEST_F(Factory, PlatformErrorAtAnyCallPassesAndLeavesTheReferenceUntyped)
{
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEnsFactory_var factory(plain);
    ASSERT_TRUE(factory);

    for (long n = 1;; n++) {
        VYRFaultGate::Arm("", n, VYRFaultMode::Raise);
        bool raised = false;
        try {
            factory->MakeEquipment(nullptr);
        } catch (const VYRError&) {
            raised = true;
        }
        bool fired = VYRFaultGate::Fired();
        VYRFaultGate::Disarm();
        if (!fired) break;
        EXPECT_TRUE(raised) << "call " << n;
        EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "") << "call " << n;
        ASSERT_LT(n, 1000) << "the operation never ends its calls";
    }
    EXPECT_EQ(VYRModel::GetString(plain, kDiscipline), "SharedEquipmentPart");
}

}  // namespace

namespace {

using call_turn::kInjected;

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

}  // namespace
