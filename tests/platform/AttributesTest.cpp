// Attributes read and written as knowledge parameters, volatile parameters, and application
// properties set from a named value.
#include "PlatformTest.h"
#include "VYRConveniences.h"

#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRIValue.h"
#include "VYRParmDictionary.h"

namespace {

// Checks attribute reads and writes by going in through one route and looking through another:
// what an interface writes is read back from VYRModel, and what VYRModel sets is read through the
// interface or the listing. Parameters act as carriers between the two, so changing one has no
// effect on the object until it is passed to a set call. Refused calls are checked twice, for
// their status and for an unchanged object. Each test builds its own references and ports.
class AttributesTest : public PlatformTest {};

TEST_F(AttributesTest, AReadGivesACopyOfTheCurrentValue)
{
    const VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
    VYRIEnsPLMAttrAccess_var access(tray);
    ASSERT_TRUE(access);

    VYRICkeParm_var discipline;
    ASSERT_EQ(access->GetAttributeValue("V_discipline", discipline), S_OK);
    ASSERT_TRUE(discipline);
    EXPECT_EQ(VYRStr(discipline->GetValue()->AsString()), "SharedSupportPart");

    // Changing the copy changes nothing until it is written back.
    EXPECT_EQ(discipline->ValuateFromString("SharedEquipmentPart"), S_OK);
    EXPECT_EQ(VYRModel::GetString(tray, "V_discipline"), "SharedSupportPart");
    EXPECT_EQ(access->SetAttributeValue("V_discipline", discipline), S_OK);
    EXPECT_EQ(VYRModel::GetString(tray, "V_discipline"), "SharedEquipmentPart");

    // Every reference carries a subtype, without a value at first.
    VYRICkeParm_var subtype;
    ASSERT_EQ(access->GetAttributeValue("V_Ens_SubType", subtype), S_OK);
    ASSERT_TRUE(subtype);
    // Reading an attribute without a value still succeeds and gives a parameter, but its
    // GetValue() is null. Callers have to test HasValue() before they go through the value.
    EXPECT_FALSE(subtype->HasValue());
    EXPECT_FALSE(subtype->GetValue());
}

TEST_F(AttributesTest, AnAttributeTheObjectDoesNotCarryCannotBeReadOrWritten)
{
    const VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
    VYRIEnsPLMAttrAccess_var access(tray);
    // Starts out set, so the check after the failed read shows that no earlier parameter is left
    // in the handle to be mistaken for a result.
    VYRICkeParm_var parameter = VYRModel::StringParameter("x", "y");
    EXPECT_TRUE(FAILED(access->GetAttributeValue("V_Height", parameter)));
    EXPECT_FALSE(parameter);
    EXPECT_TRUE(FAILED(access->SetAttributeValue("V_Height", VYRICkeParm_var(VYRModel::LengthParameter("h", 0.2)))));
    // The refused write must not create the attribute either. This differs from SetValue on the
    // application properties, which adds a missing one.
    EXPECT_FALSE(VYRModel::HasAttribute(tray, "V_Height"));
}

TEST_F(AttributesTest, SectionRoutingPortsCarryTheProfileAttributesWithoutValues)
{
    const VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
    const VYRBaseUnknown_var section = VYRModel::EmptyPort(tray, "ROUTINGSECTION.1", "SectionRoutingPort");
    // Made on the same reference but without the port type, as the contrast: the loop shows that
    // the five attributes come with SectionRoutingPort and not with every port.
    const VYRBaseUnknown_var plain = VYRModel::EmptyPort(tray, "QEFSUPPORT-RefPoint1");
    VYRIEnsPLMAttrAccess_var access(section);
    ASSERT_TRUE(access);
    for (const char* name : {"V_Height", "V_Width", "V_Depth", "V_Shape", "V_SectionArrangement"}) {
        SCOPED_TRACE(name);
        VYRICkeParm_var value;
        EXPECT_EQ(access->GetAttributeValue(name, value), S_OK);
        ASSERT_TRUE(value);
        EXPECT_FALSE(value->HasValue());
        EXPECT_FALSE(VYRModel::HasAttribute(plain, name));
    }

    // A whole number written into its attribute's own parameter, and a length from a caller.
    VYRICkeParm_var shape;
    // The parameter comes back without a value, is filled in and is then written back, so a caller
    // needs no factory to set an attribute for the first time.
    access->GetAttributeValue("V_Shape", shape);
    shape->ValuateFromInteger(1);
    EXPECT_EQ(access->SetAttributeValue("V_Shape", shape), S_OK);
    EXPECT_EQ(VYRModel::GetInteger(section, "V_Shape"), 1);
    EXPECT_EQ(access->SetAttributeValue("V_Depth", VYRICkeParm_var(VYRModel::LengthParameter("d", 0.05))), S_OK);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(section, "V_Depth"), 0.05);

    // Reads through the interface what was just written through it, while the check above looked
    // at the model directly.
    VYRICkeParm_var depth;
    access->GetAttributeValue("V_Depth", depth);
    EXPECT_DOUBLE_EQ(depth->GetValue()->AsReal(), 0.05);
}

// A write that would only lose the value, or that does not fit the attribute, changes nothing.
TEST_F(AttributesTest, UnsuitableWritesAreRefusedAndKeepTheValue)
{
    const VYRBaseUnknown_var section =
        VYRModel::EmptyPort(VYRModel::SupportReference("Tray"), "ROUTINGSECTION.1", "SectionRoutingPort");
    // A value is set first because a refused write has to keep it. Starting from 1 also exposes a
    // conversion that falls back to 0 for "round", which would go unnoticed if the attribute
    // already held 0.
    VYRModel::SetInteger(section, "V_Shape", 1);
    VYRIEnsPLMAttrAccess_var access(section);
    const struct {
        const char* what;
        VYRICkeParm_var parameter;
    } cases[] = {
        {"no parameter", VYRICkeParm_var()},
        {"no value", VYRICkeParm_var(VYRModel::ValuelessParameter("s"))},
        {"text that is no number", VYRICkeParm_var(VYRModel::StringParameter("s", "round"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(access->SetAttributeValue("V_Shape", c.parameter), E_INVALIDARG);
        EXPECT_EQ(VYRModel::GetInteger(section, "V_Shape"), 1);
    }
    // Text that reads as a number is taken.
    EXPECT_EQ(access->SetAttributeValue("V_Shape", VYRICkeParm_var(VYRModel::StringParameter("s", "0"))), S_OK);
    EXPECT_EQ(VYRModel::GetInteger(section, "V_Shape"), 0);
}

TEST_F(AttributesTest, VolatileParametersHoldWhatTheyWereMadeWith)
{
    VYRICkeParmFactory_var factory = VYRParmDictionary::GetVolatileFactory();
    ASSERT_TRUE(factory);

    VYRICkeParm_var text = factory->CreateString("V_discipline", "SharedSupportPart");
    ASSERT_TRUE(text);
    EXPECT_EQ(VYRStr(text->GetName()), "V_discipline");
    EXPECT_EQ(VYRStr(text->GetValue()->AsString()), "SharedSupportPart");

    VYRICkeParm_var length = factory->CreateLength("Start", 0.02);
    ASSERT_TRUE(length);
    EXPECT_TRUE(length->HasValue());
    EXPECT_DOUBLE_EQ(length->GetValue()->AsReal(), 0.02);

    VYRICkeParm_var number = factory->CreateInteger("N", 3);
    EXPECT_EQ(number->GetValue()->AsInteger(), 3);
    // An integer value also answers as text, here 3 as "3".
    EXPECT_EQ(VYRStr(number->GetValue()->AsString()), "3");
    // A failed conversion must leave the parameter as it was, so the number is still 3 afterwards.
    EXPECT_EQ(number->ValuateFromString("three"), E_INVALIDARG);
    EXPECT_EQ(number->GetValue()->AsInteger(), 3);
}

TEST_F(AttributesTest, ANamedValueSetsTheAttributeOfThatNameAddingItWhenAbsent)
{
    const VYRBaseUnknown_var reference = VYRModel::Reference("Plain");
    VYRIPsiPLMPropertiesForApplication_var properties(reference);
    ASSERT_TRUE(properties);
    VYRICkeParmFactory_var factory = VYRParmDictionary::GetVolatileFactory();

    // The parameter is passed on through its value interface. SetValue takes no separate name, so
    // the attribute is chosen by the name the parameter was created with.
    VYRIValue_var discipline(factory->CreateString("V_discipline", "SharedEquipmentPart"));
    ASSERT_TRUE(discipline);
    EXPECT_EQ(properties->SetValue(discipline), S_OK);
    EXPECT_EQ(VYRModel::GetString(reference, "V_discipline"), "SharedEquipmentPart");

    // Nothing in this test gives the reference this attribute beforehand, so reading it back shows
    // that SetValue added it.
    VYRIValue_var added(factory->CreateString("V_Customer", "Acme"));
    EXPECT_EQ(properties->SetValue(added), S_OK);
    EXPECT_EQ(VYRModel::GetString(reference, "V_Customer"), "Acme");
    EXPECT_EQ(properties->SetValue(nullptr), E_INVALIDARG);
}

// The listing tells, object by object, what the single look-ups tell name by name.
TEST_F(AttributesTest, AnObjectListsEveryAttributeItCarriesInNameOrder)
{
    // The tray gets an integer, a length and an attribute without a value, so its listing mixes
    // kinds and covers both states of hasValue.
    const VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
    VYRModel::SetInteger(tray, "V_Count", 3);
    VYRModel::SetLength(tray, "V_Offset", 0.25);
    VYRModel::SetNoValue(tray, "A_Note");
    const VYRBaseUnknown_var section = VYRModel::EmptyPort(tray, "ROUTINGSECTION.1", "SectionRoutingPort");
    VYRModel::SetInteger(section, "V_Shape", 1);
    VYRModel::SetLength(section, "V_Depth", 0.05);
    const VYRBaseUnknown_var plain = VYRModel::EmptyPort(tray, "QEFSUPPORT-RefPoint1");
    const VYRBaseUnknown_var point = VYRModel::Point(VYRModel::PartOf(tray), {0, 0, 0});
    VYRIEnsPLMAttrAccess_var access(section);

    // One expected entry of a listing. The fields that do not belong to the kind, or all three
    // when there is no value, are expected to be "", 0 and 0.0, and the loop checks them too.
    struct Expected {
        const char* name;
        const char* kind;
        bool hasValue;
        const char* text;
        int integer;
        double real;
    };
    // Used for two cases, the port itself and the same port reached through its access interface.
    // Only V_Depth and V_Shape were set above, so the other three are listed without a value.
    const std::vector<Expected> sectionAttributes{{"V_Depth", "Length", true, "", 0, 0.05},
                                                  {"V_Height", "Length", false, "", 0, 0.0},
                                                  {"V_SectionArrangement", "Integer", false, "", 0, 0.0},
                                                  {"V_Shape", "Integer", true, "", 1, 0.0},
                                                  {"V_Width", "Length", false, "", 0, 0.0}};
    // Name order compares character codes, so capitals come before small letters: V_Ens_SubType
    // and V_Offset stand ahead of V_discipline. The last three cases expect an empty list, which
    // makes a port without attributes, a feature and a null handle ordinary input for the listing.
    const struct {
        const char* what;
        VYRBaseUnknown_var object;
        std::vector<Expected> attributes;
    } cases[] = {
        {"a reference",
         tray,
         {{"A_Note", "String", false, "", 0, 0.0},
          {"V_Count", "Integer", true, "", 3, 0.0},
          {"V_Ens_SubType", "String", false, "", 0, 0.0},
          {"V_Offset", "Length", true, "", 0, 0.25},
          {"V_discipline", "String", true, "SharedSupportPart", 0, 0.0}}},
        {"a section port", section, sectionAttributes},
        {"the port through another interface", VYRBaseUnknown_var(access), sectionAttributes},
        {"a port without attributes", plain, {}},
        {"a feature", point, {}},
        {"nothing", VYRBaseUnknown_var(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<VYRModel::Attribute> listed = VYRModel::AttributeList(c.object);
        const std::vector<Expected>& expected = c.attributes;
        // Fatal on purpose: the loop below indexes both lists with the same counter and would run
        // past the end of a shorter expected list.
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const VYRModel::Attribute& attribute = listed[i];
            SCOPED_TRACE(attribute.name);
            EXPECT_EQ(attribute.name, expected[i].name);
            EXPECT_EQ(attribute.kind, expected[i].kind);
            EXPECT_EQ(attribute.hasValue, expected[i].hasValue);
            EXPECT_EQ(attribute.text, expected[i].text);
            EXPECT_EQ(attribute.integer, expected[i].integer);
            EXPECT_DOUBLE_EQ(attribute.real, expected[i].real);
            const char* name = attribute.name.c_str();
            // Asks the single look-ups about the name just listed, so the two ways of reading the
            // model cannot drift apart unnoticed.
            EXPECT_TRUE(VYRModel::HasAttribute(c.object, name));
            EXPECT_EQ(VYRModel::AttributeKind(c.object, name), attribute.kind);
            EXPECT_EQ(VYRModel::HasValue(c.object, name), attribute.hasValue);
        }
    }
    // A removed attribute is no longer listed.
    VYRModel::RemoveAttribute(tray, "V_Count");
    // The first case listed five attributes on the tray, so four remain after the removal.
    EXPECT_EQ(VYRModel::AttributeList(tray).size(), 4u);
}

}  // namespace
