// The subtype of an equipment, read and written through the platform's binding of VYRIEnsEquipment.
#include <string>
#include <vector>

#include "VYRModuleTest.h"
#include "VYRConveniences.h"

#include "VYRFaultCase.h"
#include "VYRTestStatuses.h"

#include "VYRError.h"
#include "VYRIEnsEquipment.h"
#include "VYRModel.h"

extern "C" VYRBaseUnknown* CreateBOAVYRIEnsEquipmentVYREEnsEquipment(VYRBaseUnknown* object, VYRBaseUnknown* context);

namespace {

const char* const kSubType = "V_Ens_SubType";

// The equipment behaviour built straight from the creation function, bound to the object given
// (unbound when it is null), bypassing the precondition.
VYRIEnsEquipment_var CreateEquipmentOn(VYRBaseUnknown* object)
{
    return vyrtest::Adopt<VYRIEnsEquipment_var>(CreateBOAVYRIEnsEquipmentVYREEnsEquipment(object, nullptr));
}

class EquipmentSubType : public VYRModuleTest {};

class EquipmentSubTypeRoundTrip : public VYRModuleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EquipmentSubTypeRoundTrip, ReadsBackTheTextItWrote)
{
    VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
    VYRIEnsEquipment_var equipment(motor);
    ASSERT_TRUE(equipment);

    ASSERT_EQ(equipment->SetSubType(GetParam()), S_OK);

    VYRUnicodeString read("stale");
    EXPECT_EQ(equipment->GetSubType(read), S_OK);
    EXPECT_EQ(VYRStr(read), GetParam());
    EXPECT_TRUE(VYRModel::HasValue(motor, kSubType));
    EXPECT_EQ(VYRModel::GetString(motor, kSubType), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, EquipmentSubTypeRoundTrip, ::testing::Values("AC-Motor", "", "Pump 3/4 \"low\""));

TEST_F(EquipmentSubType, OverwritesAnEarlierSubType)
{
    VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
    VYRIEnsEquipment_var equipment(motor);
    ASSERT_TRUE(equipment);

    ASSERT_EQ(equipment->SetSubType("First"), S_OK);
    ASSERT_EQ(equipment->SetSubType("Second"), S_OK);

    VYRUnicodeString read;
    EXPECT_EQ(equipment->GetSubType(read), S_OK);
    EXPECT_EQ(VYRStr(read), "Second");
}

// A read that gives no text keeps the caller's string. An attribute without value, or one whose
// parameter is not handed back, is a subtype left unset (success); a parameter that holds a value
// but does not hand it back has not been read: a failure.
TEST_F(EquipmentSubType, AReadThatGivesNoTextKeepsTheCallersString)
{
    struct Case {
        const char* name;
        const char* value;    // nullptr: the attribute has no value
        const char* failing;  // nullptr: nothing fails
        VYRFaultMode mode;
        HRESULT answer;
    };
    const Case cases[] = {
        {"attribute without value", nullptr, nullptr, VYRFaultMode::Empty, S_OK},
        {"no parameter handed back", "Fan", "VYRIEnsPLMAttrAccess::GetAttributeValue", VYRFaultMode::Empty, S_OK},
        {"value held but not handed back", "Fan", "VYRICkeParm::GetValue", VYRFaultMode::Status, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
        if (c.value) VYRModel::SetString(motor, kSubType, c.value);
        ASSERT_EQ(VYRModel::HasValue(motor, kSubType), c.value != nullptr);
        VYRIEnsEquipment_var equipment(motor);
        ASSERT_TRUE(equipment);

        if (c.failing) VYRFaultGate::Arm(c.failing, 1, c.mode);
        VYRUnicodeString read("kept");
        EXPECT_EQ(equipment->GetSubType(read), c.answer);
        EXPECT_EQ(VYRFaultGate::Fired(), c.failing != nullptr);
        VYRFaultGate::Disarm();
        EXPECT_EQ(VYRStr(read), "kept");
    }
}

// An equipment whose reference does not carry the attribute: the read's failure is the answer of
// both operations, and the write creates nothing.
TEST_F(EquipmentSubType, MissingAttributeFailsWithTheReadsStatus)
{
    VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
    VYRModel::RemoveAttribute(motor, kSubType);
    VYRIEnsEquipment_var equipment(motor);
    ASSERT_TRUE(equipment);

    VYRUnicodeString read("kept");
    EXPECT_TRUE(FAILED(equipment->GetSubType(read)));
    EXPECT_EQ(VYRStr(read), "kept");

    EXPECT_TRUE(FAILED(equipment->SetSubType("Fan")));
    EXPECT_FALSE(VYRModel::HasAttribute(motor, kSubType));
}

// An extension without an extended object, or on one without attribute access (a knowledge
// parameter has no attributes of its own), reads and writes nothing and fails.
TEST_F(EquipmentSubType, ExtendedObjectItCannotReachFails)
{
    const struct {
        const char* name;
        VYRBaseUnknown_var object;
    } cases[] = {{"no extended object", nullptr}, {"no attribute access", VYRModel::StringParameter("Label", "Fan")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VYRIEnsEquipment_var equipment = CreateEquipmentOn(c.object);
        ASSERT_TRUE(equipment);

        VYRUnicodeString read("kept");
        EXPECT_EQ(equipment->GetSubType(read), E_FAIL);
        EXPECT_EQ(VYRStr(read), "kept");
        EXPECT_EQ(equipment->SetSubType("Pump"), E_FAIL);
    }
}

// Every way the write can go wrong leaves the stored subtype as it was and is not reported as a
// success: a failed read, a read that hands back no parameter, a parameter that refuses the text,
// a failed write.
using SetSubTypeFault = vyrtest::FaultCase;

class EquipmentSetSubTypeFault : public VYRModuleTest, public ::testing::WithParamInterface<SetSubTypeFault> {};

TEST_P(EquipmentSetSubTypeFault, LeavesTheSubTypeAndReportsFailure)
{
    VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
    VYRModel::SetString(motor, kSubType, "Old");
    VYRIEnsEquipment_var equipment(motor);
    ASSERT_TRUE(equipment);

    const HRESULT injected = vyrtest::kInjected;
    VYRFaultGate::Arm(GetParam().operation, 1, GetParam().mode, injected);
    HRESULT hr = equipment->SetSubType("New");
    ASSERT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    EXPECT_TRUE(FAILED(hr));
    if (GetParam().mode == VYRFaultMode::Status) {
        EXPECT_EQ(hr, injected);
    }
    EXPECT_EQ(VYRModel::GetString(motor, kSubType), "Old");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EquipmentSetSubTypeFault,
    ::testing::Values(SetSubTypeFault{"ReadFails", "VYRIEnsPLMAttrAccess::GetAttributeValue", VYRFaultMode::Status},
                      SetSubTypeFault{"ReadHandsBackNothing", "VYRIEnsPLMAttrAccess::GetAttributeValue",
                                      VYRFaultMode::Empty},
                      SetSubTypeFault{"TextRefused", "VYRICkeParm::ValuateFromString", VYRFaultMode::Status},
                      SetSubTypeFault{"WriteFails", "VYRIEnsPLMAttrAccess::SetAttributeValue", VYRFaultMode::Status}),
    vyrtest::FaultCaseName);

// A platform error raised anywhere during a write passes to the caller, and the unwinding releases
// every reference the operation had obtained (checked by the audit at the end of the test).
TEST_F(EquipmentSubType, PlatformErrorAtAnyCallPassesAndLeavesTheSubType)
{
    VYRBaseUnknown_var motor = VYRModel::EquipmentReference("Motor");
    VYRModel::SetString(motor, kSubType, "Old");
    VYRIEnsEquipment_var equipment(motor);
    ASSERT_TRUE(equipment);

    for (long n = 1;; n++) {
        VYRFaultGate::Arm("", n, VYRFaultMode::Raise);
        bool raised = false;
        try {
            equipment->SetSubType("New");
        } catch (const VYRError&) {
            raised = true;
        }
        bool fired = VYRFaultGate::Fired();
        VYRFaultGate::Disarm();
        if (!fired) break;
        EXPECT_TRUE(raised) << "call " << n;
        EXPECT_EQ(VYRModel::GetString(motor, kSubType), "Old") << "call " << n;
        ASSERT_LT(n, 1000) << "the operation never ends its calls";
    }
}

}  // namespace
