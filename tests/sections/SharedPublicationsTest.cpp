// The support definition worker and the section behaviours read and write the same publications:
// a section made by either side is read by the other.
#include <memory>

#include "SectionTestSupport.h"
#include "VYREnsSupportDefinition.h"
#include "VYREnsSupportSection.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"

using namespace sections_test;

namespace {

// Two tests pass sections in opposite directions between a VYREnsSupportDefinition and the section
// behaviours reached from a support's ports. The first adds two sections and an output plane
// through a definition, then reads them from the ports; the second fills a section through its
// port, then loads a definition. The two sides share only the support reference, so each reader is
// made after the writing is done. Elements are compared as objects, not by name or position.
class SharedPublicationsTest : public VYRModuleTest {};

VYRILinkableObject* Linkable(const VYRILinkableObject_var& element) { return element.Ptr(); }

// The element a section copy holds through one of its getters, with the getter's reference given back.
VYRBaseUnknown_var Held(HRESULT (VYREnsSupportSection::*get)(VYRBaseUnknown*&), VYREnsSupportSection& section)
{
    // The getter's status is dropped: if it sets nothing, raw stays null and the caller gets an
    // empty handle.
    VYRBaseUnknown* raw = nullptr;
    (section.*get)(raw);
    return vyrtest::Adopt(raw);
}

TEST_F(SharedPublicationsTest, SectionsAddedByTheWorkerAreReadBySectionBehaviours)
{
    Support support;
    const VYRILinkableObject_var point = support.point(1), plane = support.plane(1), line = support.line(1);
    const VYRILinkableObject_var point2 = support.point(2), plane2 = support.plane(2), base2 = support.plane(12);
    const VYRILinkableObject_var output = support.plane(20);
    {
        // The definition is gone at the end of this block, so what is read below can only come
        // from the support itself.
        VYREnsSupportDefinition definition(support.reference);
        // AddSection wants either a line or a base plane, not both and not neither; section 1
        // takes the first shape and section 2 the other.
        ASSERT_EQ(definition.AddSection(Linkable(point), Linkable(plane), Linkable(line), nullptr), S_OK);
        ASSERT_EQ(definition.AddSection(Linkable(point2), Linkable(plane2), nullptr, Linkable(base2)), S_OK);
        ASSERT_EQ(definition.SetOutputPlane(Linkable(output)), S_OK);
    }

    VYRIEscSupportReference_var reference = support.reference;
    ASSERT_TRUE(!!reference);
    EXPECT_EQ(reference->GetNumberOfSections(IID_VYRIEscAdvancedSection), 2);

    struct Expected {
        int number;
        VYRBaseUnknown_var point, plane, line, basePlane;
    };
    // A null here also picks the expected status: section 1 has no base plane, which is S_FALSE,
    // while section 2 has no line, which is E_FAIL.
    const Expected expected[] = {{1, point, plane, line, nullptr}, {2, point2, plane2, nullptr, base2}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.number);
        VYRBaseUnknown_var port;
        ASSERT_EQ(reference->GetSection(e.number, IID_VYRIEscAdvancedSection, port), S_OK);
        VYRIEscAdvancedSection_var section = port;
        ASSERT_TRUE(!!section);

        VYRBaseUnknown_var element;
        EXPECT_EQ(section->GetEntryPoint(element), S_OK);
        EXPECT_TRUE(SameObject(element, e.point));
        // Emptied between reads, so an element left by one getter cannot pass for the answer of
        // the next.
        element = nullptr;
        EXPECT_EQ(section->GetEntryPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, e.plane));
        element = nullptr;
        EXPECT_EQ(section->GetEntryLine(element), !e.line ? E_FAIL : S_OK);
        EXPECT_TRUE(SameOrNone(element, e.line));
        element = nullptr;
        EXPECT_EQ(section->GetBasePlane(element), !e.basePlane ? S_FALSE : S_OK);
        EXPECT_TRUE(SameOrNone(element, e.basePlane));
        element = nullptr;
        EXPECT_EQ(section->GetOutputPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, output));
    }
}

TEST_F(SharedPublicationsTest, SectionsPublishedBySectionBehavioursAreLoadedByTheWorker)
{
    Support support;
    const VYRBaseUnknown_var point = support.point(1), plane = support.plane(1), line = support.line(1);
    const VYRBaseUnknown_var output = support.plane(20);
    VYRIEscAdvancedSection_var section = VYRModel::EmptyPort(support.reference, "QEFSUPPORT-RefPoint1");
    ASSERT_TRUE(!!section);
    ASSERT_EQ(section->SetEntryPoint(point), S_OK);
    ASSERT_EQ(section->SetEntryPlane(plane), S_OK);
    ASSERT_EQ(section->SetEntryLine(line), S_OK);
    ASSERT_EQ(section->SetOutputPlane(output), S_OK);

    // Made only after the setters have run, because the sections are counted from what the support
    // holds at loading. The pointer lets it be destroyed before the last checks.
    auto definition = std::make_unique<VYREnsSupportDefinition>(support.reference);
    ASSERT_EQ(definition->GetNumberOfSections(), 1);
    EXPECT_EQ(definition->IsAValidSupport(), S_OK);
    EXPECT_EQ(definition->IsSupportAlreadyDefined(), 1);

    VYRBaseUnknown_var loadedOutput = vyrtest::Adopt(definition->GetOutputPlane());
    EXPECT_TRUE(SameObject(loadedOutput, output));

    VYREnsSupportSection* raw = nullptr;
    ASSERT_EQ(definition->GetSection(1, raw), S_OK);
    std::unique_ptr<VYREnsSupportSection> copy(raw);
    EXPECT_TRUE(SameObject(Held(&VYREnsSupportSection::GetInputPoint, *copy), point));
    EXPECT_TRUE(SameObject(Held(&VYREnsSupportSection::GetInputPlane, *copy), plane));
    EXPECT_TRUE(SameObject(Held(&VYREnsSupportSection::GetInputLine, *copy), line));
    EXPECT_TRUE(!Held(&VYREnsSupportSection::GetBasePlane, *copy));

    // The worker numbers the next section after the one the behaviours published.
    const VYRILinkableObject_var point2 = support.point(2), plane2 = support.plane(2), base2 = support.plane(12);
    ASSERT_EQ(definition->AddSection(Linkable(point2), Linkable(plane2), nullptr, Linkable(base2)), S_OK);
    copy.reset();
    definition.reset();
    // One loaded section plus one gives number 2, written straight after RefPoint but after a dot
    // in RefBasePlane.2.
    EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPoint2"), point2));
    EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefBasePlane.2"), base2));
}

}  // namespace
