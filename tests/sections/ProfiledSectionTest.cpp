// The profiled section on its port, reached through the platform's binding.
#include <string>

#include "SectionTestSupport.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include <algorithm>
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

using WholeGetter = HRESULT (VYRIEscProfiledSection::*)(int&);
using WholeSetter = HRESULT (VYRIEscProfiledSection::*)(const int&);

struct WholeNumberAttribute {
    const char* attribute;
    WholeGetter get;
    WholeSetter set;
};

const WholeNumberAttribute wholeNumberAttributes[] = {
    {"V_Shape", &VYRIEscProfiledSection::GetShape, &VYRIEscProfiledSection::SetShape},
    {"V_SectionArrangement", &VYRIEscProfiledSection::GetSectionArrangement,
     &VYRIEscProfiledSection::SetSectionArrangement},
};

using DimensionGetter = HRESULT (VYRIEscProfiledSection::*)(VYRICkeParm_var&);
using DimensionSetter = HRESULT (VYRIEscProfiledSection::*)(const VYRICkeParm_var&);

struct DimensionAttribute {
    const char* attribute;
    DimensionGetter get;
    DimensionSetter set;
};

const DimensionAttribute dimensionAttributes[] = {
    {"V_Height", &VYRIEscProfiledSection::GetHeight, &VYRIEscProfiledSection::SetHeight},
    {"V_Width", &VYRIEscProfiledSection::GetWidth, &VYRIEscProfiledSection::SetWidth},
    {"V_Depth", &VYRIEscProfiledSection::GetDepth, &VYRIEscProfiledSection::SetDepth},
};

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

TEST_F(ProfiledSectionTest, WholeNumberAttributesTakeAndGiveOnlyZeroAndOne)
{
    OnePort profiled;
    const VYRBaseUnknown_var& port = profiled.port;
    const VYRIEscProfiledSection_var& section = profiled.section;
    ASSERT_TRUE(!!section);

    for (const WholeNumberAttribute& a : wholeNumberAttributes) {
        SCOPED_TRACE(a.attribute);
        for (int value : {1, 0, 1}) {
            EXPECT_EQ((section.Ptr()->*a.set)(value), S_OK);
            int read = 77;
            EXPECT_EQ((section.Ptr()->*a.get)(read), S_OK);
            EXPECT_EQ(read, value);
        }
        // Refused values leave the attribute as it was.
        for (int refused : {2, -1, 5}) {
            EXPECT_EQ((section.Ptr()->*a.set)(refused), E_FAIL);
            EXPECT_EQ(VYRModel::GetInteger(port, a.attribute), 1);
        }
    }
}

// A parameter that refuses the new number is not written back as if it had taken it.
TEST_F(ProfiledSectionTest, RefusedValuationLeavesTheAttributeAndFails)
{
    OnePort profiled;
    const VYRBaseUnknown_var& port = profiled.port;
    const VYRIEscProfiledSection_var& section = profiled.section;
    ASSERT_TRUE(!!section);

    for (const WholeNumberAttribute& a : wholeNumberAttributes) {
        SCOPED_TRACE(a.attribute);
        VYRFaultGate::Arm("VYRICkeParm::ValuateFromInteger", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.set)(1), E_FAIL);
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();
        EXPECT_EQ(VYRModel::GetInteger(port, a.attribute), 0);
    }
}

TEST_F(ProfiledSectionTest, WholeNumberAttributeThatCannotBeReadFails)
{
    OnePort profiled;
    const VYRBaseUnknown_var& port = profiled.port;
    const VYRIEscProfiledSection_var& section = profiled.section;
    ASSERT_TRUE(!!section);

    for (const WholeNumberAttribute& a : wholeNumberAttributes) {
        SCOPED_TRACE(a.attribute);
        // A stored number other than 0 and 1 is reported as 2.
        VYRModel::SetInteger(port, a.attribute, 5);
        int read = 77;
        EXPECT_EQ((section.Ptr()->*a.get)(read), E_FAIL);
        EXPECT_EQ(read, 2);

        // Without a value, or not carried at all: the caller's number is left as it was.
        VYRModel::SetNoValue(port, a.attribute);
        read = 77;
        EXPECT_EQ((section.Ptr()->*a.get)(read), E_FAIL);
        EXPECT_EQ(read, 77);

        VYRModel::RemoveAttribute(port, a.attribute);
        EXPECT_EQ((section.Ptr()->*a.get)(read), E_FAIL);
        EXPECT_EQ(read, 77);
        EXPECT_EQ((section.Ptr()->*a.set)(1), E_FAIL);
        EXPECT_FALSE(VYRModel::HasAttribute(port, a.attribute));
    }
}

TEST_F(ProfiledSectionTest, DimensionsPassAsParametersHoldingAValue)
{
    OnePort profiled;
    const VYRBaseUnknown_var& port = profiled.port;
    const VYRIEscProfiledSection_var& section = profiled.section;
    ASSERT_TRUE(!!section);

    double length = 0.1;
    for (const DimensionAttribute& a : dimensionAttributes) {
        SCOPED_TRACE(a.attribute);
        // No value yet: the getter fails with an empty handle.
        VYRICkeParm_var parameter;
        EXPECT_EQ((section.Ptr()->*a.get)(parameter), E_FAIL);
        EXPECT_TRUE(!parameter);

        // Setters refuse an empty handle and a parameter without a value, and write nothing.
        EXPECT_EQ((section.Ptr()->*a.set)(VYRICkeParm_var()), E_INVALIDARG);
        EXPECT_EQ((section.Ptr()->*a.set)(VYRModel::ValuelessParameter("Empty")), E_INVALIDARG);
        EXPECT_FALSE(VYRModel::HasValue(port, a.attribute));

        length += 0.1;
        EXPECT_EQ((section.Ptr()->*a.set)(VYRModel::LengthParameter("Dimension", length)), S_OK);
        EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, a.attribute), length);

        EXPECT_EQ((section.Ptr()->*a.get)(parameter), S_OK);
        ASSERT_TRUE(!!parameter);
        EXPECT_DOUBLE_EQ(parameter->GetValue()->AsReal(), length);

        // A full handle is refused and kept as it was.
        VYRICkeParm_var held = parameter;
        EXPECT_EQ((section.Ptr()->*a.get)(parameter), E_INVALIDARG);
        EXPECT_TRUE(SameObject(parameter, held));
    }
}

// The section's first query, the one for attribute access, is made to fail: every attribute
// operation fails, except that a dimension without a value is refused before anything is asked.
TEST_F(ProfiledSectionTest, WithoutAttributeAccessAttributeOperationsFail)
{
    Support support;
    VYRBaseUnknown_var port = ProfiledPort(support, "ROUTINGSECTION.1");
    VYRModel::SetInteger(port, "V_Shape", 1);
    VYRModel::SetLength(port, "V_Height", 0.2);
    VYRIEscProfiledSection_var section = port;
    ASSERT_TRUE(!!section);
    const VYRICkeParm_var valued = VYRModel::LengthParameter("Dimension", 0.3);
    const VYRICkeParm_var valueless = VYRModel::ValuelessParameter("Empty");

    for (const WholeNumberAttribute& a : wholeNumberAttributes) {
        SCOPED_TRACE(a.attribute);
        int value = 77;
        VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.get)(value), E_FAIL);
        EXPECT_EQ(value, 77);
        VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.set)(0), E_FAIL);
        EXPECT_TRUE(VYRFaultGate::Fired());
    }
    for (const DimensionAttribute& a : dimensionAttributes) {
        SCOPED_TRACE(a.attribute);
        VYRICkeParm_var parameter;
        VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.get)(parameter), E_FAIL);
        EXPECT_TRUE(!parameter);
        VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.set)(valued), E_FAIL);
        EXPECT_TRUE(VYRFaultGate::Fired());

        VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
        EXPECT_EQ((section.Ptr()->*a.set)(valueless), E_INVALIDARG);
        EXPECT_FALSE(VYRFaultGate::Fired());
    }
    VYRFaultGate::Disarm();
    EXPECT_EQ(VYRModel::GetInteger(port, "V_Shape"), 1);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, "V_Height"), 0.2);
}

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

TEST_F(ProfiledStatusTest, DimensionSetterStatuses)
{
    Support support;
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "ROUTINGSECTION.1", support.axisSystem(), true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);
    using Setter = HRESULT (VYRIEscProfiledSection::*)(const VYRICkeParm_var&);
    const std::vector<std::pair<const char*, Setter>> setters = {{"V_Height", &VYRIEscProfiledSection::SetHeight},
                                                                 {"V_Width", &VYRIEscProfiledSection::SetWidth},
                                                                 {"V_Depth", &VYRIEscProfiledSection::SetDepth}};
    for (const auto& [attribute, setter] : setters) {
        SCOPED_TRACE(attribute);
        VYRICkeParm_var valueless(VYRModel::ValuelessParameter(attribute));
        VYRICkeParm_var length(VYRModel::LengthParameter(attribute, 0.25));
        EXPECT_EQ((section.Ptr()->*setter)(VYRICkeParm_var()), E_INVALIDARG);
        EXPECT_EQ((section.Ptr()->*setter)(valueless), E_INVALIDARG);
        EXPECT_FALSE(VYRModel::HasValue(port, attribute));

        EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::Status, kInjected,
                                         [&, setter = setter] { return (section.Ptr()->*setter)(length); }),
                  E_FAIL);
        EXPECT_FALSE(VYRModel::HasValue(port, attribute));
        EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::SuccessWithResult,
                                         S_FALSE, [&, setter = setter] { return (section.Ptr()->*setter)(length); }),
                  S_OK);
        EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, attribute), 0.25);
    }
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
