// Adding a section through the worker: numbering, publications, and a failed addition leaving
// the support as it was.
#include <gtest/gtest.h>

#include "SupportFixture.h"

using namespace support_test;

namespace {

class AddSectionTest : public VYRModuleTest {};

HRESULT Add(VYREnsSupportDefinition& definition, const Elements& e)
{
    Linkables l(e);
    return definition.AddSection(l.point, l.plane, l.line, l.basePlane);
}

struct NumberingCase {
    int loaded;
    Shape shape;
};

class AddSectionNumberingTest : public VYRModuleTest, public ::testing::WithParamInterface<NumberingCase> {};

// The new section takes the number after those loaded and enters the definition at once; each of
// its publications is a PLO port of type "RZMPort", updated once.
TEST_P(AddSectionNumberingTest, PublishesUnderTheNextNumber)
{
    const NumberingCase c = GetParam();
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    for (int n = 1; n <= c.loaded; ++n) PublishSection(support, n, Standard());
    VYREnsSupportDefinition definition(support);
    ASSERT_EQ(definition.GetNumberOfSections(), c.loaded);

    const int number = c.loaded + 1;
    Elements e = MakeElements(support, number, c.shape);
    ASSERT_EQ(Add(definition, e), S_OK);

    const std::string third = c.shape.line ? LineName(number) : BasePlaneName(number);
    const std::string absent = c.shape.line ? BasePlaneName(number) : LineName(number);
    EXPECT_FALSE(HasPort(support, absent));
    const std::vector<std::pair<std::string, VYRBaseUnknown_var>> expected = {
        {PointName(number), e.point}, {PlaneName(number), e.plane}, {third, c.shape.line ? e.line : e.basePlane}};
    for (const auto& [name, element] : expected) {
        SCOPED_TRACE(name);
        VYRBaseUnknown_var port = VYRModel::PortNamed(support, name.c_str());
        ASSERT_TRUE(!!port);
        EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
        EXPECT_EQ(VYRModel::UpdateCount(port), 1);
        EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, name.c_str()), element));
    }

    EXPECT_EQ(definition.GetNumberOfSections(), number);
    Elements recorded = SectionOf(definition, number);
    EXPECT_TRUE(SameObject(recorded.point, e.point));
    EXPECT_TRUE(SameObject(recorded.plane, e.plane));
    EXPECT_TRUE(SameOrNone(recorded.line, e.line));
    EXPECT_TRUE(SameOrNone(recorded.basePlane, e.basePlane));

    // A definition loaded afterwards reads the same section back.
    VYREnsSupportDefinition reloaded(support);
    EXPECT_EQ(reloaded.GetNumberOfSections(), number);
    EXPECT_TRUE(SameObject(SectionOf(reloaded, number).point, e.point));
}

INSTANTIATE_TEST_SUITE_P(LoadedSections, AddSectionNumberingTest,
                         ::testing::Values(NumberingCase{0, Standard()}, NumberingCase{0, Retainer()},
                                           NumberingCase{2, Standard()}, NumberingCase{2, Retainer()}));

TEST_F(AddSectionTest, WrongArgumentsPublishNothing)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYREnsSupportDefinition definition(support);
    Linkables l(MakeElements(support, 1, Shape{true, true, true, true}));
    VYRILinkableObject* none = nullptr;

    struct Case {
        const char* label;
        VYRILinkableObject *point, *plane, *line, *basePlane;
        HRESULT expected;
    };
    for (Case c : {Case{"no entry plane, line and base plane", l.point, none, l.line, l.basePlane, E_INVALIDARG},
                   Case{"no entry point", none, l.plane, l.line, none, E_INVALIDARG},
                   Case{"line and base plane", l.point, l.plane, l.line, l.basePlane, E_FAIL},
                   Case{"neither line nor base plane", l.point, l.plane, none, none, E_FAIL}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(definition.AddSection(c.point, c.plane, c.line, c.basePlane), c.expected);
    }
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
    EXPECT_EQ(definition.GetNumberOfSections(), 0);
}

TEST_F(AddSectionTest, SupportWithoutRepresentationFailsAndCreatesNoPort)
{
    VYRBaseUnknown_var support = BareSupport("Bare");
    VYRBaseUnknown_var elsewhere = VYRModel::SupportReference("Elsewhere");
    Elements e = MakeElements(elsewhere, 1, Standard());
    VYREnsSupportDefinition definition(support);

    EXPECT_EQ(Add(definition, e), E_FAIL);

    EXPECT_TRUE(VYRModel::PortNames(support).empty());
    EXPECT_EQ(definition.GetNumberOfSections(), 0);
}

// Whichever publication fails, the ports made before it in the same call are gone again, so the
// next addition uses the same number and succeeds.
TEST_F(AddSectionTest, FailedAdditionLeavesNoPort)
{
    for (long failing : {1, 2, 3}) {
        SCOPED_TRACE("failing port creation " + std::to_string(failing));
        VYRBaseUnknown_var support = VYRModel::SupportReference(("Tray" + std::to_string(failing)).c_str());
        PublishSection(support, 1, Standard());
        VYREnsSupportDefinition definition(support);
        const std::vector<std::string> before = VYRModel::PortNames(support);
        Elements e = MakeElements(support, 2, Standard());

        VYRFaultGate::Arm("VYRIPLMPorts::CreatePort", failing, VYRFaultMode::Status, E_OUTOFMEMORY);
        EXPECT_EQ(Add(definition, e), E_FAIL);
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();

        EXPECT_EQ(VYRModel::PortNames(support), before);
        EXPECT_EQ(definition.GetNumberOfSections(), 1);
        EXPECT_EQ(VYREnsSupportDefinition(support).GetNumberOfSections(), 1);

        ASSERT_EQ(Add(definition, e), S_OK);
        EXPECT_TRUE(HasPort(support, PointName(2)));
        EXPECT_TRUE(HasPort(support, LineName(2)));
    }
}

// A name the support already carries makes that publication fail; the removal touches only the
// ports this call made, never the one that was there before.
TEST_F(AddSectionTest, FailedAdditionKeepsPortsItDidNotCreate)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements old = MakeElements(support, 1, Standard());
    VYRModel::Publish(support, LineName(1).c_str(), old.line);
    VYREnsSupportDefinition definition(support);
    ASSERT_EQ(definition.GetNumberOfSections(), 0);

    EXPECT_EQ(Add(definition, MakeElements(support, 1, Standard())), E_FAIL);

    EXPECT_EQ(VYRModel::PortNames(support), std::vector<std::string>{LineName(1)});
    EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, LineName(1).c_str()), old.line));
    EXPECT_EQ(definition.GetNumberOfSections(), 0);
}

// Failing every platform call of an addition in turn (a failure status, a success that hands back
// nothing, the platform error): the addition either succeeds or leaves the ports and the
// definition as they were.
TEST_F(AddSectionTest, EveryFailureLeavesTheSupportAsItWas)
{
    for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::Empty, VYRFaultMode::Raise}) {
        for (long n = 1;; ++n) {
            const std::string label = "mode " + std::to_string(static_cast<int>(mode)) + " call " + std::to_string(n);
            SCOPED_TRACE(label);
            VYRBaseUnknown_var support = VYRModel::SupportReference(label.c_str());
            PublishSection(support, 1, Retainer());
            VYREnsSupportDefinition definition(support);
            const std::vector<std::string> before = VYRModel::PortNames(support);
            Linkables l(MakeElements(support, 2, Retainer()));

            VYRFaultGate::Arm("", n, mode);
            HRESULT status = S_OK;
            bool raised = false;
            try {
                status = definition.AddSection(l.point, l.plane, nullptr, l.basePlane);
            } catch (const VYRError&) {
                raised = true;
            }
            const bool fired = VYRFaultGate::Fired();
            VYRFaultGate::Disarm();

            if (raised || FAILED(status)) {
                EXPECT_TRUE(raised || status == E_FAIL);
                EXPECT_EQ(VYRModel::PortNames(support), before);
                EXPECT_EQ(definition.GetNumberOfSections(), 1);
            } else {
                EXPECT_EQ(definition.GetNumberOfSections(), 2);
                // A creation that claims success without a port is the platform's word; only
                // then may a publication be missing.
                if (mode != VYRFaultMode::Empty) {
                    EXPECT_TRUE(HasPort(support, BasePlaneName(2)));
                }
            }
            if (!fired) break;
            ASSERT_LT(n, 500) << "the addition never ran out of calls to fail";
        }
    }
}

}  // namespace
