// The profiled section on its port, reached through the platform's binding.
#include <string>

#include "SectionTestSupport.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include <algorithm>
#include <optional>
#include <vector>
#include "VYRCallTurn.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRILinkableObject.h"

using namespace sections_test;

namespace {

const char* const profiledPortType = "SectionRoutingPort";

// A profiled section port of the support, with its five profile attributes carried: shape and
// arrangement 0, the dimensions without a value.
VYRBaseUnknown_var ProfiledPort(const Support& support, const char* name, const VYRBaseUnknown_var& pointed = nullptr,
                                bool throughPLO = false)
{
    VYRBaseUnknown_var port = !pointed
                                  ? VYRModel::EmptyPort(support.reference, name, profiledPortType)
                                  : VYRModel::Publish(support.reference, name, pointed, throughPLO, profiledPortType);
    VYRModel::SetInteger(port, "V_Shape", 0);
    VYRModel::SetInteger(port, "V_SectionArrangement", 0);
    for (const char* dimension : {"V_Height", "V_Width", "V_Depth"}) VYRModel::SetNoValue(port, dimension);
    return port;
}

class ProfiledSectionTest : public VYRModuleTest {};

TEST_F(ProfiledSectionTest, SectionNumberIsTheSingleCharacterBehindTheSectionText)
{
    struct Case {
        const char* portName;
        int number;
        HRESULT status;
    };
    const Case cases[] = {
        {"ROUTINGSECTION.4", 4, S_OK},   {"ROUTINGSECTION.1", 1, S_OK},   {"ROUTINGSECTION.12", -1, E_FAIL},
        {"ROUTINGSECTION.", -1, E_FAIL}, {"ROUTINGSECTION4", -1, E_FAIL},
    };
    Support support;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portName);
        VYRIEscProfiledSection_var section = ProfiledPort(support, c.portName);
        ASSERT_TRUE(!!section);
        int number = 77;
        EXPECT_EQ(section->GetSectionNumber(number), c.status);
        EXPECT_EQ(number, c.number);
    }
}

// The profiled section on the support's port "ROUTINGSECTION.1".
struct OnePort {
    Support support;
    VYRBaseUnknown_var port = ProfiledPort(support, "ROUTINGSECTION.1");
    VYRIEscProfiledSection_var section{port};
};

// A table of the profile attributes of one kind, each row run on a section of its own.
template <class Attribute>
class ProfiledAttributeTest : public VYRModuleTest, public ::testing::WithParamInterface<Attribute> {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        profiled_.emplace();
        ASSERT_TRUE(!!profiled_->section);
    }
    void TearDown() override
    {
        profiled_.reset();
        VYRModuleTest::TearDown();
    }
    const VYRBaseUnknown_var& Port() const { return profiled_->port; }
    VYRIEscProfiledSection* Section() const { return profiled_->section.Ptr(); }
    const char* Name() const { return this->GetParam().attribute; }

private:
    std::optional<OnePort> profiled_;
};

// The two profile attributes that hold a whole number, 0 or 1: one row each.
struct WholeNumberAttribute {
    const char* attribute;
    HRESULT (VYRIEscProfiledSection::*get)(int&);
    HRESULT (VYRIEscProfiledSection::*set)(const int&);
};

void PrintTo(const WholeNumberAttribute& a, std::ostream* os) { *os << a.attribute; }

class ProfiledWholeNumberTest : public ProfiledAttributeTest<WholeNumberAttribute> {
protected:
    HRESULT Get(int& value) { return (Section()->*GetParam().get)(value); }
    HRESULT Set(int value) { return (Section()->*GetParam().set)(value); }
};

TEST_P(ProfiledWholeNumberTest, TakesAndGivesOnlyZeroAndOne)
{
    for (int value : {1, 0, 1}) {
        EXPECT_EQ(Set(value), S_OK);
        int read = 77;
        EXPECT_EQ(Get(read), S_OK);
        EXPECT_EQ(read, value);
    }
    // Refused values leave the attribute as it was.
    for (int refused : {2, -1, 5}) {
        EXPECT_EQ(Set(refused), E_FAIL);
        EXPECT_EQ(VYRModel::GetInteger(Port(), Name()), 1);
    }
}

// A parameter that refuses the new number is not written back as if it had taken it.
TEST_P(ProfiledWholeNumberTest, RefusedValuationLeavesTheAttributeAndFails)
{
    VYRFaultGate::Arm("VYRICkeParm::ValuateFromInteger", 1, VYRFaultMode::Status);
    EXPECT_EQ(Set(1), E_FAIL);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();
    EXPECT_EQ(VYRModel::GetInteger(Port(), Name()), 0);
}

TEST_P(ProfiledWholeNumberTest, AnAttributeThatCannotBeReadFails)
{
    // A stored number other than 0 and 1 is reported as 2.
    VYRModel::SetInteger(Port(), Name(), 5);
    int read = 77;
    EXPECT_EQ(Get(read), E_FAIL);
    EXPECT_EQ(read, 2);

    // Without a value, or not carried at all: the caller's number is left as it was.
    VYRModel::SetNoValue(Port(), Name());
    read = 77;
    EXPECT_EQ(Get(read), E_FAIL);
    EXPECT_EQ(read, 77);

    VYRModel::RemoveAttribute(Port(), Name());
    EXPECT_EQ(Get(read), E_FAIL);
    EXPECT_EQ(read, 77);
    EXPECT_EQ(Set(1), E_FAIL);
    EXPECT_FALSE(VYRModel::HasAttribute(Port(), Name()));
}

// A read that fails yet hands its parameter back has read nothing: the getter fails with the
// caller's number as it was, the setter fails and writes nothing (the audit sees the parameter let
// go).
TEST_P(ProfiledWholeNumberTest, AReadThatFailsWithItsParameterIsAFailure)
{
    VYRModel::SetInteger(Port(), Name(), 1);
    int read = 77;
    EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::GetAttributeValue", 1, VYRFaultMode::StatusWithResult,
                                     call_turn::kInjected, [&] { return Get(read); }),
              E_FAIL);
    EXPECT_EQ(read, 77);
    EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::GetAttributeValue", 1, VYRFaultMode::StatusWithResult,
                                     call_turn::kInjected, [&] { return Set(0); }),
              E_FAIL);
    EXPECT_EQ(VYRModel::GetInteger(Port(), Name()), 1);
}

// The section's first query, the one for attribute access, is made to fail.
TEST_P(ProfiledWholeNumberTest, WithoutAttributeAccessBothFail)
{
    VYRModel::SetInteger(Port(), Name(), 1);
    int value = 77;
    EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", 1, VYRFaultMode::Status, call_turn::kInjected,
                                     [&] { return Get(value); }),
              E_FAIL);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(
        call_turn::AnswerUnder("QueryInterface", 1, VYRFaultMode::Status, call_turn::kInjected, [&] { return Set(0); }),
        E_FAIL);
    EXPECT_EQ(VYRModel::GetInteger(Port(), Name()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ProfiledWholeNumberTest,
    ::testing::Values(WholeNumberAttribute{"V_Shape", &VYRIEscProfiledSection::GetShape,
                                           &VYRIEscProfiledSection::SetShape},
                      WholeNumberAttribute{"V_SectionArrangement", &VYRIEscProfiledSection::GetSectionArrangement,
                                           &VYRIEscProfiledSection::SetSectionArrangement}),
    [](const ::testing::TestParamInfo<WholeNumberAttribute>& info) { return std::string(info.param.attribute + 2); });

// The three profile attributes that hold a dimension, passed as parameters: one row each.
struct DimensionAttribute {
    const char* attribute;
    HRESULT (VYRIEscProfiledSection::*get)(VYRICkeParm_var&);
    HRESULT (VYRIEscProfiledSection::*set)(const VYRICkeParm_var&);
};

void PrintTo(const DimensionAttribute& a, std::ostream* os) { *os << a.attribute; }

class ProfiledDimensionTest : public ProfiledAttributeTest<DimensionAttribute> {
protected:
    HRESULT Get(VYRICkeParm_var& parameter) { return (Section()->*GetParam().get)(parameter); }
    HRESULT Set(const VYRICkeParm_var& parameter) { return (Section()->*GetParam().set)(parameter); }
};

TEST_P(ProfiledDimensionTest, PassesAsAParameterHoldingAValue)
{
    // No value yet: the getter fails with an empty handle.
    VYRICkeParm_var parameter;
    EXPECT_EQ(Get(parameter), E_FAIL);
    EXPECT_TRUE(!parameter);

    EXPECT_EQ(Set(VYRModel::LengthParameter("Dimension", 0.3)), S_OK);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(Port(), Name()), 0.3);

    EXPECT_EQ(Get(parameter), S_OK);
    ASSERT_TRUE(!!parameter);
    EXPECT_DOUBLE_EQ(parameter->GetValue()->AsReal(), 0.3);

    // A full handle is refused and kept as it was.
    VYRICkeParm_var held = parameter;
    EXPECT_EQ(Get(parameter), E_INVALIDARG);
    EXPECT_TRUE(SameObject(parameter, held));
}

// The setter refuses an empty handle and a parameter without a value, and answers the write:
// E_FAIL when it fails, S_OK for any success.
TEST_P(ProfiledDimensionTest, SetterStatuses)
{
    const VYRICkeParm_var length(VYRModel::LengthParameter(Name(), 0.25));
    EXPECT_EQ(Set(VYRICkeParm_var()), E_INVALIDARG);
    EXPECT_EQ(Set(VYRModel::ValuelessParameter(Name())), E_INVALIDARG);
    EXPECT_FALSE(VYRModel::HasValue(Port(), Name()));

    EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::Status,
                                     call_turn::kInjected, [&] { return Set(length); }),
              E_FAIL);
    EXPECT_FALSE(VYRModel::HasValue(Port(), Name()));
    EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::SuccessWithResult,
                                     S_FALSE, [&] { return Set(length); }),
              S_OK);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(Port(), Name()), 0.25);
}

// A read that fails yet hands its parameter back has read nothing: the getter fails and lets the
// parameter go, with the caller's handle empty.
TEST_P(ProfiledDimensionTest, AReadThatFailsWithItsParameterHandsNothingOut)
{
    VYRModel::SetLength(Port(), Name(), 0.2);
    VYRICkeParm_var parameter;
    EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::GetAttributeValue", 1, VYRFaultMode::StatusWithResult,
                                     call_turn::kInjected, [&] { return Get(parameter); }),
              E_FAIL);
    EXPECT_TRUE(!parameter);
}

// The section's first query, the one for attribute access, is made to fail: both fail, except that
// a parameter without a value is refused before anything is asked.
TEST_P(ProfiledDimensionTest, WithoutAttributeAccessBothFail)
{
    VYRModel::SetLength(Port(), Name(), 0.2);
    VYRICkeParm_var parameter;
    EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", 1, VYRFaultMode::Status, call_turn::kInjected,
                                     [&] { return Get(parameter); }),
              E_FAIL);
    EXPECT_TRUE(!parameter);
    const VYRICkeParm_var valued(VYRModel::LengthParameter("Dimension", 0.3));
    EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", 1, VYRFaultMode::Status, call_turn::kInjected,
                                     [&] { return Set(valued); }),
              E_FAIL);

    const VYRICkeParm_var valueless(VYRModel::ValuelessParameter("Empty"));
    HRESULT status = call_turn::kUnanswered;
    EXPECT_FALSE(call_turn::WithFault("QueryInterface", 1, VYRFaultMode::Status, call_turn::kInjected,
                                      [&] { status = Set(valueless); }));
    EXPECT_EQ(status, E_INVALIDARG);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(Port(), Name()), 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ProfiledDimensionTest,
    ::testing::Values(
        DimensionAttribute{"V_Height", &VYRIEscProfiledSection::GetHeight, &VYRIEscProfiledSection::SetHeight},
        DimensionAttribute{"V_Width", &VYRIEscProfiledSection::GetWidth, &VYRIEscProfiledSection::SetWidth},
        DimensionAttribute{"V_Depth", &VYRIEscProfiledSection::GetDepth, &VYRIEscProfiledSection::SetDepth}),
    [](const ::testing::TestParamInfo<DimensionAttribute>& info) { return std::string(info.param.attribute + 2); });

TEST_F(ProfiledSectionTest, AxisSystemIsWhatThePortPointsTo)
{
    Support support;
    const VYRBaseUnknown_var axis = support.axisSystem(1);
    VYRIEscProfiledSection_var throughPLO = ProfiledPort(support, "ROUTINGSECTION.1", axis, true);
    VYRIEscProfiledSection_var onPlane = ProfiledPort(support, "ROUTINGSECTION.2", support.plane(2));
    VYRIEscProfiledSection_var onNothing = ProfiledPort(support, "ROUTINGSECTION.3");
    ASSERT_TRUE(!!throughPLO && !!onPlane && !!onNothing);

    VYRBaseUnknown_var found;
    EXPECT_EQ(throughPLO->GetAxisSystem(found), S_OK);
    EXPECT_TRUE(SameObject(found, axis));

    // A full handle is refused and kept as it was.
    EXPECT_EQ(throughPLO->GetAxisSystem(found), E_INVALIDARG);
    EXPECT_TRUE(SameObject(found, axis));

    for (VYRIEscProfiledSection* section : {onPlane.Ptr(), onNothing.Ptr()}) {
        VYRBaseUnknown_var none;
        EXPECT_EQ(section->GetAxisSystem(none), E_FAIL);
        EXPECT_TRUE(!none);
    }
}

TEST_F(ProfiledSectionTest, SetAxisSystemTakesOnlyAnAxisSystem)
{
    Support support;
    const VYRBaseUnknown_var first = support.axisSystem(1);
    VYRBaseUnknown_var port = ProfiledPort(support, "ROUTINGSECTION.1", first);
    VYRIEscProfiledSection_var section = port;
    ASSERT_TRUE(!!section);

    EXPECT_EQ(section->SetAxisSystem(VYRBaseUnknown_var()), E_INVALIDARG);
    EXPECT_EQ(section->SetAxisSystem(support.plane(1)), E_INVALIDARG);
    EXPECT_EQ(section->SetAxisSystem(support.point(1)), E_INVALIDARG);
    EXPECT_TRUE(SameObject(support.published("ROUTINGSECTION.1"), first));

    const VYRBaseUnknown_var second = support.axisSystem(2);
    EXPECT_EQ(section->SetAxisSystem(second), S_OK);
    VYRBaseUnknown_var found;
    EXPECT_EQ(section->GetAxisSystem(found), S_OK);
    EXPECT_TRUE(SameObject(found, second));
    EXPECT_EQ(VYRModel::GetInteger(port, "V_Shape"), 0);
}

TEST_F(ProfiledSectionTest, SupportReferenceIsTheReferenceOwningThePort)
{
    Support support;
    VYRIEscProfiledSection_var section = ProfiledPort(support, "ROUTINGSECTION.1");
    ASSERT_TRUE(!!section);

    VYRIEscSupportReference_var reference;
    EXPECT_EQ(section->GetSupportReference(reference), S_OK);
    EXPECT_TRUE(SameObject(reference, support.reference));
    EXPECT_EQ(section->GetSupportReference(reference), E_INVALIDARG);
    EXPECT_TRUE(SameObject(reference, support.reference));
}

// Success is reported only with the value actually read or written, whichever call fails.
TEST_F(ProfiledSectionTest, OperationsReportSuccessOnlyWithTheirOutcomeUnderEveryFault)
{
    SweepFaults([&](const Armed& armed) {
        Support support;
        const VYRBaseUnknown_var axis = support.axisSystem(1), otherAxis = support.axisSystem(2);
        VYRBaseUnknown_var port = ProfiledPort(support, "ROUTINGSECTION.1", axis, true);
        VYRModel::SetLength(port, "V_Height", 0.2);
        VYRIEscProfiledSection_var section = port;
        ASSERT_TRUE(!!section);
        const VYRICkeParm_var width = VYRModel::LengthParameter("Width", 0.4);

        int shape = 77;
        if (armed([&] { return section->SetShape(1); }) == S_OK) {
            EXPECT_EQ(VYRModel::GetInteger(port, "V_Shape"), 1);
        }
        if (armed([&] { return section->GetShape(shape); }) == S_OK) {
            EXPECT_EQ(shape, VYRModel::GetInteger(port, "V_Shape"));
        }
        VYRICkeParm_var height;
        if (armed([&] { return section->GetHeight(height); }) == S_OK) {
            EXPECT_DOUBLE_EQ(height->GetValue()->AsReal(), 0.2);
        }
        if (armed([&] { return section->SetWidth(width); }) == S_OK) {
            EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, "V_Width"), 0.4);
        }
        VYRBaseUnknown_var found;
        if (armed([&] { return section->GetAxisSystem(found); }) == S_OK) {
            EXPECT_TRUE(SameObject(found, axis));
        }
        if (armed([&] { return section->SetAxisSystem(otherAxis); }) == S_OK) {
            EXPECT_TRUE(SameObject(support.published("ROUTINGSECTION.1"), otherAxis));
        }
    });
}

}  // namespace

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;

class ProfiledStatusTest : public VYRModuleTest {};

TEST_F(ProfiledStatusTest, SetAxisSystemStatuses)
{
    Support support;
    VYRBaseUnknown_var axis = support.axisSystem(0);
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "ROUTINGSECTION.1", axis, true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);

    EXPECT_EQ(section->SetAxisSystem(VYRBaseUnknown_var()), E_INVALIDARG);
    EXPECT_EQ(section->SetAxisSystem(support.plane()), E_INVALIDARG) << "a plane is no axis system";
    VYRBaseUnknown_var other = support.axisSystem(2);
    HRESULT status = kUnanswered;
    ASSERT_TRUE(call_turn::WithFault("VYRIPLMPort::SetPointedObject", 1, VYRFaultMode::Status, kInjected,
                                     [&] { status = section->SetAxisSystem(other); }));
    EXPECT_EQ(status, E_INVALIDARG) << "a port that refuses the axis system";
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPort::SetPointedObject", 1, VYRFaultMode::SuccessWithResult, S_FALSE,
                                     [&] { return section->SetAxisSystem(other); }),
              S_OK);
    VYRBaseUnknown_var got;
    EXPECT_EQ(section->GetAxisSystem(got), S_OK);
    EXPECT_TRUE(SameObject(got, other));
}

// A port whose whole name is one character is read as that character's number.
TEST_F(ProfiledStatusTest, AOneCharacterNameIsItsOwnNumber)
{
    Support support;
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "4", support.axisSystem(), true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);
    int number = -1;
    EXPECT_EQ(section->GetSectionNumber(number), S_OK);
    EXPECT_EQ(number, 4);
}

}  // namespace
