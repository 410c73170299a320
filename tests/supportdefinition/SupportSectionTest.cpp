// One section's elements, its copies, the publication of its entry line, and the section list.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYRListPtrVYREnsSupportSection.h"

using namespace support_test;

namespace {

class SupportSectionTest : public VYRModuleTest {};

TEST_F(SupportSectionTest, HoldsOneReferencePerElementUntilDestroyed)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var other = VYRModel::SupportReference("Other");
    Elements e = MakeElements(support, 1, Shape{true, true, true, true});
    Elements f = MakeElements(support, 2, Standard());
    const std::vector<VYRBaseUnknown*> watched = {e.point, e.plane, e.line, e.basePlane, support, other, f.point};
    std::vector<int> before;
    for (VYRBaseUnknown* object : watched) before.push_back(VYRAudit::RefCount(object));
    auto referencesOf = [](VYRBaseUnknown* object) { return VYRAudit::RefCount(object); };

    {
        VYREnsSupportSection section(e.point, e.plane, e.line, e.basePlane, VYRIPrdObject_var(support));
        EXPECT_EQ(referencesOf(e.point), before[0] + 1);
        EXPECT_EQ(referencesOf(support), before[4] + 1);

        VYREnsSupportSection copy(section);
        EXPECT_EQ(referencesOf(e.point), before[0] + 2);
        EXPECT_EQ(referencesOf(support), before[4] + 1);  // the copy has no support object
        Elements copied = ElementsOf(copy);
        EXPECT_TRUE(SameObject(copied.point, e.point));
        EXPECT_TRUE(SameObject(copied.basePlane, e.basePlane));
        copied = Elements{};

        // Assignment takes the other's elements and keeps its own support object.
        VYREnsSupportSection target(f.point, f.plane, f.line, nullptr, VYRIPrdObject_var(other));
        target = section;
        target = target;
        EXPECT_EQ(referencesOf(f.point), before[6]);
        EXPECT_EQ(referencesOf(e.point), before[0] + 3);
        EXPECT_EQ(referencesOf(other), before[5] + 1);
        EXPECT_EQ(referencesOf(support), before[4] + 1);
        EXPECT_TRUE(SameObject(ElementsOf(target).basePlane, e.basePlane));

        EXPECT_EQ(section.SetInputPoint(f.point), S_OK);
        EXPECT_EQ(referencesOf(e.point), before[0] + 2);
    }
    for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(referencesOf(watched[i]), before[i]) << i;
}

TEST_F(SupportSectionTest, UnsetElementsAndNullArgumentsChangeNothing)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    VYREnsSupportSection section(e.point, nullptr, nullptr, nullptr, nullptr);

    VYRBaseUnknown* untouched = e.line;
    EXPECT_EQ(section.GetInputPlane(untouched), E_FAIL);
    EXPECT_EQ(section.GetInputLine(untouched), E_FAIL);
    EXPECT_EQ(section.GetBasePlane(untouched), E_FAIL);
    EXPECT_EQ(untouched, e.line.Ptr());

    EXPECT_EQ(section.SetInputPoint(nullptr), E_INVALIDARG);
    EXPECT_EQ(section.SetInputPlane(nullptr), E_INVALIDARG);
    EXPECT_EQ(section.SetBasePlane(nullptr), E_INVALIDARG);
    EXPECT_EQ(section.SetInputLine(nullptr, VYRIPrdObject_var(support), 1, 1), E_INVALIDARG);
    EXPECT_TRUE(SameObject(ElementsOf(section).point, e.point));
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

struct LineCase {
    const char* label;
    unsigned char publish;
    bool giveSupport;
    bool published;
    bool succeeds;
};

class SectionLineTest : public VYRModuleTest, public ::testing::WithParamInterface<LineCase> {};

// The line is always set; only flag 1 with a support given publishes it, as the entry line of
// the section's number, without a port update.
TEST_P(SectionLineTest, SetsTheLineAndPublishesOnlyWhenAsked)
{
    const LineCase c = GetParam();
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 2, Standard());
    VYREnsSupportSection loaded{VYRIPrdObject_var(support)};
    VYREnsSupportSection copy(loaded);

    VYRIPrdObject_var given(c.giveSupport ? support : VYRBaseUnknown_var());
    HRESULT status = copy.SetInputLine(e.line, given, 2, c.publish);

    EXPECT_EQ(SUCCEEDED(status), c.succeeds) << std::hex << status;
    EXPECT_TRUE(SameObject(ElementsOf(copy).line, e.line));
    VYRBaseUnknown_var port = VYRModel::PortNamed(support, LineName(2).c_str());
    EXPECT_EQ(!!port, c.published);
    if (!port) return;
    EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
    EXPECT_EQ(VYRModel::UpdateCount(port), 0);
    EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, LineName(2).c_str()), e.line));
}

INSTANTIATE_TEST_SUITE_P(Flags, SectionLineTest,
                         ::testing::Values(LineCase{"FlagOneWithSupport", 1, true, true, true},
                                           LineCase{"FlagOneWithoutSupport", 1, false, false, false},
                                           LineCase{"FlagZero", 0, true, false, true},
                                           LineCase{"FlagTwo", 2, true, false, true}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// A section read from a support keeps its support object only for a line it can publish: a
// line without the linkable interface is kept, and the support object is gone.
TEST_F(SupportSectionTest, UnlinkableLineCostsTheSupportObject)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var notLinkable = VYRModel::StringParameter("Line", "text");
    ASSERT_FALSE(VYRILinkableObject_var(notLinkable));
    const int supportReferences = VYRAudit::RefCount(support);
    VYREnsSupportSection section{VYRIPrdObject_var(support)};
    ASSERT_EQ(VYRAudit::RefCount(support), supportReferences + 1);

    HRESULT status = section.SetInputLine(notLinkable, nullptr, 1, 1);

    EXPECT_LT(status, 0);
    EXPECT_TRUE(SameObject(ElementsOf(section).line, notLinkable));
    EXPECT_EQ(VYRAudit::RefCount(support), supportReferences);
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

TEST_F(SupportSectionTest, ListCountsFromOneAndOwnsNoSection)
{
    VYREnsSupportSection a, b, c;
    VYRListPtrVYREnsSupportSection list;
    EXPECT_EQ(list.Size(), 0);
    list.Append(&a);
    list.Append(&b);
    list.Append(&a);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], &a);
    EXPECT_EQ(list[2], &b);

    VYRListPtrVYREnsSupportSection copy(list);
    EXPECT_EQ(copy == list, 1);
    EXPECT_EQ(copy != list, 0);
    copy[2] = &c;
    EXPECT_EQ(copy == list, 0);
    EXPECT_EQ(list[2], &b);

    VYRListPtrVYREnsSupportSection removed;
    EXPECT_EQ(list.RemoveDuplicates(&removed), 1);
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(removed.Size(), 1);
    EXPECT_EQ(removed[1], &a);

    list.Append(copy);
    EXPECT_EQ(list.Size(), 5);
    list.RemovePosition(1);
    EXPECT_EQ(list[1], &b);
    list[1] = nullptr;
    EXPECT_EQ(list.RemoveNulls(), 1);
    EXPECT_EQ(list.RemovePosition(1, 2), 2);
    EXPECT_EQ(list.Size(), 1);

    list = list;
    EXPECT_EQ(list.Size(), 1);
    list.RemoveAll();
    EXPECT_EQ(list.Size(), 0);
    // Going out of scope the lists free only their own storage; the sections on the stack stay.
}

}  // namespace
