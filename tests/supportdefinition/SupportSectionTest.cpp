// One section's elements, its copies, the publication of its entry line, and the section list.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYRListPtrVYREnsSupportSection.h"
#include <algorithm>
#include "VYRCallTurn.h"
#include "VYRIEnsSupportDefinition.h"

using namespace support_test;

namespace {

// Checks a section of up to four elements through reference counts and published ports, and the
// list that points at sections. Each test builds its support and elements with the shared fixture,
// changes a section, then reads it back through ElementsOf or compares counts with those taken
// beforehand. The line setter gets the most cases because it both stores an element and may create
// a port, so its status, the stored line and the port are checked separately. Elements read back
// are handles that hold references themselves, so they must be gone before a count is compared.
class SupportSectionTest : public VYRModuleTest {};

TEST_F(SupportSectionTest, HoldsOneReferencePerElementUntilDestroyed)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var other = VYRModel::SupportReference("Other");
    Elements e = MakeElements(support, 1, Shape{true, true, true, true});
    Elements f = MakeElements(support, 2, Standard());
    // Raw pointers add no references, so watching the objects does not disturb their counts. Later
    // checks use the position in this list: 0 is e.point, 4 the support, 5 the other support and 6
    // f.point.
    const std::vector<VYRBaseUnknown*> watched = {e.point, e.plane, e.line, e.basePlane, support, other, f.point};
    std::vector<int> before;
    for (VYRBaseUnknown* object : watched) before.push_back(VYRAudit::RefCount(object));
    auto referencesOf = [](VYRBaseUnknown* object) { return VYRAudit::RefCount(object); };

    {
        // The temporary support handle dies at the end of this statement, so the one extra
        // reference counted on the support below is the section's own.
        VYREnsSupportSection section(e.point, e.plane, e.line, e.basePlane, VYRIPrdObject_var(support));
        EXPECT_EQ(referencesOf(e.point), before[0] + 1);
        EXPECT_EQ(referencesOf(support), before[4] + 1);

        VYREnsSupportSection copy(section);
        EXPECT_EQ(referencesOf(e.point), before[0] + 2);
        EXPECT_EQ(referencesOf(support), before[4] + 1);  // the copy has no support object
        Elements copied = ElementsOf(copy);
        EXPECT_TRUE(SameObject(copied.point, e.point));
        EXPECT_TRUE(SameObject(copied.basePlane, e.basePlane));
        // Drops the handles read back from the copy. While they lived, e.point would count one
        // more than the sections hold, and the before + 3 check below would fail.
        copied = Elements{};

        // Assignment takes the other's elements and keeps its own support object.
        VYREnsSupportSection target(f.point, f.plane, f.line, nullptr, VYRIPrdObject_var(other));
        target = section;
        // Self-assignment must neither lose nor add a reference. Afterwards e.point is held by
        // section, copy and target, hence before + 3, and f.point is back at its starting count.
        target = target;
        EXPECT_EQ(referencesOf(f.point), before[6]);
        EXPECT_EQ(referencesOf(e.point), before[0] + 3);
        EXPECT_EQ(referencesOf(other), before[5] + 1);
        EXPECT_EQ(referencesOf(support), before[4] + 1);
        EXPECT_TRUE(SameObject(ElementsOf(target).basePlane, e.basePlane));

        // Replacing the point gives back the old one at once: e.point falls from before + 3 to
        // before + 2, held now by copy and target only.
        EXPECT_EQ(section.SetInputPoint(f.point), S_OK);
        EXPECT_EQ(referencesOf(e.point), before[0] + 2);
    }
    // All three sections are destroyed here, so every watched object, the two supports included,
    // must be back at its first count.
    for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(referencesOf(watched[i]), before[i]) << i;
}

TEST_F(SupportSectionTest, UnsetElementsAndNullArgumentsChangeNothing)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    VYREnsSupportSection section(e.point, nullptr, nullptr, nullptr, nullptr);

    // Starts as a real pointer rather than null, so that a getter that fails but still writes its
    // output, even with null, is noticed.
    VYRBaseUnknown* untouched = e.line;
    EXPECT_EQ(section.GetInputPlane(untouched), E_FAIL);
    EXPECT_EQ(section.GetInputLine(untouched), E_FAIL);
    EXPECT_EQ(section.GetBasePlane(untouched), E_FAIL);
    EXPECT_EQ(untouched, e.line.Ptr());

    EXPECT_EQ(section.SetInputPoint(nullptr), E_INVALIDARG);
    EXPECT_EQ(section.SetInputPlane(nullptr), E_INVALIDARG);
    EXPECT_EQ(section.SetBasePlane(nullptr), E_INVALIDARG);
    // Support and publish flag would both allow a publication, so the missing line alone causes
    // the refusal, and no port may appear.
    EXPECT_EQ(section.SetInputLine(nullptr, VYRIPrdObject_var(support), 1, 1), E_INVALIDARG);
    EXPECT_TRUE(SameObject(ElementsOf(section).point, e.point));
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// One flag and support combination with its expected outcome. Success and publication are
// separate: flags 0 and 2 succeed without a port, while flag 1 without a support fails.
struct LineCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // GoogleTest accepts there.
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
    // The braces matter: with parentheses this would declare a function taking a parameter named
    // support, not a section.
    VYREnsSupportSection loaded{VYRIPrdObject_var(support)};
    // A copy carries no support object, so the handle passed to SetInputLine is the only one it
    // could publish on. That is why flag 1 without a support has to fail here.
    VYREnsSupportSection copy(loaded);

    VYRIPrdObject_var given(c.giveSupport ? support : VYRBaseUnknown_var());
    HRESULT status = copy.SetInputLine(e.line, given, 2, c.publish);

    EXPECT_EQ(SUCCEEDED(status), c.succeeds) << std::hex << status;
    // Checked before the port and for all four cases, so the line must be stored even when the
    // call fails.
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
    // The test depends on this object lacking the linkable interface; otherwise the line could be
    // published and the support object would have no reason to go.
    ASSERT_FALSE(VYRILinkableObject_var(notLinkable));
    const int supportReferences = VYRAudit::RefCount(support);
    VYREnsSupportSection section{VYRIPrdObject_var(support)};
    ASSERT_EQ(VYRAudit::RefCount(support), supportReferences + 1);

    // No support is passed, yet flag 1 asks for publication, so the section's own support object
    // is the one at stake.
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
    // Writing through the index changes only this list's entry: copy becomes a, c, a while list
    // stays a, b, a.
    copy[2] = &c;
    EXPECT_EQ(copy == list, 0);
    EXPECT_EQ(list[2], &b);

    VYRListPtrVYREnsSupportSection removed;
    // The first occurrence stays and the later one moves to the output list: a, b, a becomes a, b,
    // and removed receives a.
    EXPECT_EQ(list.RemoveDuplicates(&removed), 1);
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(removed.Size(), 1);
    EXPECT_EQ(removed[1], &a);

    // Appends a, c, a to a, b, giving a, b, a, c, a. Removing position 1 then brings b to the
    // front.
    list.Append(copy);
    EXPECT_EQ(list.Size(), 5);
    list.RemovePosition(1);
    EXPECT_EQ(list[1], &b);
    // Assigning null keeps the entry, so the size changes only with RemoveNulls. That leaves a, c,
    // a, and removing two of these leaves one.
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

using namespace support_test;

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;

class SectionStatusTest : public VYRModuleTest {};

// The statuses of a section's line setter and of the publication it makes.
TEST_F(SectionStatusTest, SetInputLineAnswersThePublicationsStatus)
{
    struct Case {
        const char* name;
        const char* call;  // null: nothing fails
        VYRFaultMode mode;
        HRESULT answer;
        bool published;
    };
    // A success does not prove that a port exists: when no linkable object is handed back, the
    // answer is S_OK with nothing published. A creation that succeeds without its port is turned
    // into E_FAIL, whereas S_FALSE with a port is passed on.
    const Case cases[] = {
        {"published", nullptr, VYRFaultMode::None, S_OK, true},
        {"linkable object not extracted", "VYREsbLinkServices::ExtractLinkableObject", VYRFaultMode::Status, kInjected,
         false},
        {"no linkable object handed back", "VYREsbLinkServices::ExtractLinkableObject", VYRFaultMode::Empty, S_OK,
         false},
        {"port type not found", "VYRCkeTypeProtectedServices::RetrieveKnowledgeType", VYRFaultMode::Status, kInjected,
         false},
        {"port not created", "VYRIPLMPorts::CreatePort", VYRFaultMode::Status, kInjected, false},
        {"port created with another success", "VYRIPLMPorts::CreatePort", VYRFaultMode::SuccessWithResult, S_FALSE,
         true},
        {"creation answering success without the port", "VYRIPLMPorts::CreatePort", VYRFaultMode::Empty, E_FAIL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        Elements e = MakeElements(support, 3, Standard());
        VYREnsSupportSection section;
        HRESULT status = kUnanswered;
        auto set = [&] { status = section.SetInputLine(e.line, VYRIPrdObject_var(support), 3, 1); };
        if (c.call) {
            // This is the status the faulty call gives, not the one the setter must answer: the
            // last row injects S_OK and expects E_FAIL. S_FALSE serves the row whose call succeeds
            // with its result.
            const HRESULT injected = c.mode == VYRFaultMode::Status  ? kInjected
                                     : c.mode == VYRFaultMode::Empty ? S_OK
                                                                     : S_FALSE;
            ASSERT_TRUE(call_turn::WithFault(c.call, 1, c.mode, injected, set));
        } else {
            set();
        }
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(HasPort(support, LineName(3)), c.published);
        EXPECT_TRUE(SameObject(ElementsOf(section).line, e.line)) << "the line is set whatever the publication does";
    }

    // Without a line, nothing changes; without a support object, nothing is published.
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    VYREnsSupportSection section;
    // Must come before the call that stores a line, since the next check needs the section still
    // without one.
    EXPECT_EQ(section.SetInputLine(nullptr, VYRIPrdObject_var(support), 1, 1), E_INVALIDARG);
    EXPECT_FALSE(ElementsOf(section).line);
    EXPECT_EQ(section.SetInputLine(e.line, nullptr, 1, 1), E_FAIL);
    EXPECT_TRUE(SameObject(ElementsOf(section).line, e.line));
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// Assigning a section takes all four of the other's elements and gives back each old one; lists
// assign their pointers and own no section.
TEST_F(SectionStatusTest, AssignmentTakesAllFourElementsAndReleasesTheOldOnes)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var other = VYRModel::SupportReference("Other");
    // Spelled out because Standard lacks the base plane and Retainer lacks the line, and all four
    // elements must be seen to change.
    const Shape all{true, true, true, true};
    Elements mine = MakeElements(support, 1, all);
    Elements theirs = MakeElements(support, 2, all);
    const std::vector<VYRBaseUnknown*> old = {mine.point, mine.plane, mine.line, mine.basePlane};
    std::vector<int> before;
    for (VYRBaseUnknown* element : old) before.push_back(VYRAudit::RefCount(element));
    {
        VYREnsSupportSection target(mine.point, mine.plane, mine.line, mine.basePlane, VYRIPrdObject_var(other));
        VYREnsSupportSection source(theirs.point, theirs.plane, theirs.line, theirs.basePlane,
                                    VYRIPrdObject_var(support));
        // Taken after both sections exist, so these counts already include the reference each
        // section holds on its support object.
        const int supportRefs = VYRAudit::RefCount(support);
        const int otherRefs = VYRAudit::RefCount(other);
        target = source;
        // The target is still alive here, so the counts show that the assignment itself gave the
        // old elements back, not the destructor.
        for (size_t i = 0; i < old.size(); ++i) EXPECT_EQ(VYRAudit::RefCount(old[i]), before[i]) << "element " << i;
        Elements got = ElementsOf(target);
        EXPECT_TRUE(SameObject(got.point, theirs.point));
        EXPECT_TRUE(SameObject(got.plane, theirs.plane));
        EXPECT_TRUE(SameObject(got.line, theirs.line));
        EXPECT_TRUE(SameObject(got.basePlane, theirs.basePlane));
        EXPECT_EQ(VYRAudit::RefCount(support), supportRefs) << "the source's support object is not taken";
        EXPECT_EQ(VYRAudit::RefCount(other), otherRefs) << "the target keeps its own support object";

        VYRListPtrVYREnsSupportSection first, second;
        first.Append(&target);
        first.Append(&source);
        second.Append(&source);
        // The old single entry is replaced, not kept: second goes from source alone to target,
        // source, in the order of first.
        second = first;
        EXPECT_EQ(second.Size(), 2);
        EXPECT_EQ(second[1], &target);
        EXPECT_EQ(second[2], &source);
        EXPECT_TRUE(second == first);
        second = second;
        EXPECT_EQ(second.Size(), 2);
        second.RemoveAll();
        EXPECT_EQ(first.Size(), 2) << "the lists hold their own pointers";
    }
}

}  // namespace
