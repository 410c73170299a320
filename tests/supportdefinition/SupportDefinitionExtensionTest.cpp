// The support definition as callers reach it: asked of a support reference, of an instance or of
// an occurrence of it, bound by the platform.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRConveniences.h"
#include <algorithm>
#include "VYRCallTurn.h"
#include "VYRListPtrVYREnsSupportSection.h"

using namespace support_test;

namespace {

// Exercises the support definition through the interface that callers ask for, on a reference, an
// instance or an occurrence. Tests publish sections on the reference first and ask for the
// interface afterwards, because the extension loads its definition when it is bound. Answers are
// compared with the published elements, while ports and subtype are read back from the reference
// to show where a write landed. Objects handed out as raw pointers belong to the caller, so they
// go into a holder that releases them. Injected platform faults show which status reaches the
// caller and that nothing was written.
enum class Holder { Reference, Instance, Occurrence };

// The names become the suffixes of the parameterized tests, so they must be unique and made of
// letters, digits or underscores.
const char* NameOf(Holder holder)
{
    switch (holder) {
    case Holder::Reference: return "Reference";
    case Holder::Instance: return "Instance";
    case Holder::Occurrence: return "Occurrence";
    }
    // Reached only by a value outside the enumeration. It gives the function a result on that path
    // too.
    return "";
}

// The object of that kind for the support: the reference itself, an instance of it under a new
// root, or the occurrence of such an instance.
VYRBaseUnknown_var HolderOf(const VYRBaseUnknown_var& support, Holder holder)
{
    if (holder == Holder::Reference) return support;
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    if (holder == Holder::Instance) return instance;
    return VYRModel::Occurrence({instance});
}

// Asks for a section's elements in its constructor and owns what comes back, so a test can check
// the members and leave by any path without leaking a reference.
struct ElementsOut {
    VYRBaseUnknown* point = nullptr;
    VYRBaseUnknown* plane = nullptr;
    VYRBaseUnknown* line = nullptr;
    VYRBaseUnknown* basePlane = nullptr;
    HRESULT status = S_OK;

    // The member initializers have set the four pointers to null by the time this body runs. That
    // matters because GetSectionElements refuses a pointer that is already filled.
    ElementsOut(VYRIEnsSupportDefinition* definition, int section)
    {
        status = definition->GetSectionElements(section, point, plane, line, basePlane);
    }
    // Elements the section does not have, and all four after a failed call, stay null and are
    // skipped.
    ~ElementsOut()
    {
        for (VYRBaseUnknown* p : {point, plane, line, basePlane})
            if (p) p->Release();
    }
    // A copy would hold the same four pointers and release them a second time.
    ElementsOut(const ElementsOut&) = delete;
    ElementsOut& operator=(const ElementsOut&) = delete;
};

class SupportDefinitionExtensionTest : public VYRModuleTest {};

class ExtensionHolderTest : public VYRModuleTest, public ::testing::WithParamInterface<Holder> {};

// Every holder shows the reference's definition: its sections, their types, its output plane
// and its subtype.
TEST_P(ExtensionHolderTest, AnswersFromTheSupportReference)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements standard = PublishSection(support, 1, Standard());
    Elements retainer = PublishSection(support, 2, Retainer());
    VYRBaseUnknown_var outputPlane = PublishOutputPlane(support);
    VYRModel::SetString(support, "V_Ens_SubType", "Cantilever");

    // The interface is asked for after all publications and the subtype are in place. Sections
    // published later would be missing from the definition loaded here.
    VYRIEnsSupportDefinition_var definition(HolderOf(support, GetParam()));
    ASSERT_TRUE(!!definition);

    EXPECT_EQ(definition->GetNumberOfSections(), 2);
    EXPECT_EQ(definition->IsSupportAlreadyDefined(), 1);
    EXPECT_EQ(definition->IsAValidSupport(), S_OK);
    EXPECT_TRUE(SameObject(Adopt(definition->GetOutputPlane()), outputPlane));

    VYRUnicodeString type;
    EXPECT_EQ(definition->GetSectionType(type, 1), S_OK);
    EXPECT_EQ(VYRStr(type), "Standard");
    EXPECT_EQ(definition->GetSectionType(type, 2), S_OK);
    EXPECT_EQ(VYRStr(type), "Retainer");

    // The list of base planes keeps one entry per section, so index 0 belongs to the standard
    // section and is null, while index 1 holds the retainer's base plane.
    std::vector<VYRBaseUnknown_var> basePlanes = Entries(definition->GetBasePlanes());
    ASSERT_EQ(basePlanes.size(), 2u);
    EXPECT_FALSE(basePlanes[0]);
    EXPECT_TRUE(SameObject(basePlanes[1], retainer.basePlane));
    std::vector<VYRBaseUnknown_var> points = Entries(definition->GetInputPoints());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(SameObject(points[0], standard.point));

    VYRUnicodeString subType;
    // Any success code will do here, as a negative HRESULT is what marks a failure.
    EXPECT_GE(definition->GetSubType(subType), 0);
    EXPECT_EQ(VYRStr(subType), "Cantilever");
}

// The subtype written through any holder lands on the reference.
TEST_P(ExtensionHolderTest, SubtypeIsWrittenOnTheReference)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var holder = HolderOf(support, GetParam());
    VYRIEnsSupportDefinition_var definition(holder);
    ASSERT_TRUE(!!definition);

    EXPECT_GE(definition->SetSubType("Hanger"), 0);

    // Read straight from the reference, without the extension, so a subtype stored on the instance
    // or the occurrence would not pass.
    EXPECT_EQ(VYRModel::GetString(support, "V_Ens_SubType"), "Hanger");
    VYRUnicodeString read;
    // A second binding, made on the reference itself, has to read the same value that was written
    // through the holder.
    EXPECT_GE(VYRIEnsSupportDefinition_var(support)->GetSubType(read), 0);
    EXPECT_EQ(VYRStr(read), "Hanger");
}

INSTANTIATE_TEST_SUITE_P(Holders, ExtensionHolderTest,
                         ::testing::Values(Holder::Reference, Holder::Instance, Holder::Occurrence),
                         [](const ::testing::TestParamInfo<Holder>& info) { return std::string(NameOf(info.param)); });

// Where the extension is not bound the interface handle comes out null. An instance of a plain
// reference is refused as well, since the precondition judges the reference behind it.
TEST_F(SupportDefinitionExtensionTest, IsBoundOnSupportsOnly)
{
    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Pump");
    VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    EXPECT_FALSE(VYRIEnsSupportDefinition_var(equipment));
    EXPECT_FALSE(VYRIEnsSupportDefinition_var(plain));
    EXPECT_FALSE(VYRIEnsSupportDefinition_var(VYRModel::Instance(plain)));
}

// The four flags say which out pointers must be filled, and type is the text GetSectionType must
// leave. It is empty for rows in which no usable section is found.
struct ElementsCase {
    const char* label;
    Shape shape;
    int number;  // the section asked for; the support has sections 1 and 2, the second of this shape
    HRESULT status;
    bool point, plane, line, basePlane;
    const char* type;
};

class SectionElementsTest : public VYRModuleTest, public ::testing::WithParamInterface<ElementsCase> {};

TEST_P(SectionElementsTest, AnswersTheElementsOfItsKind)
{
    const ElementsCase c = GetParam();
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    Elements e = PublishSection(support, 2, c.shape);
    // Without a point in section 2 the names would count one section only, and asking for number 2
    // would fail for the wrong reason.
    if (!c.shape.point) CountExtraSection(support);
    VYRIEnsSupportDefinition_var definition(support);
    ASSERT_TRUE(!!definition);

    {
        ElementsOut out(definition, c.number);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.point != nullptr, c.point);
        EXPECT_EQ(out.plane != nullptr, c.plane);
        EXPECT_EQ(out.line != nullptr, c.line);
        EXPECT_EQ(out.basePlane != nullptr, c.basePlane);
        if (c.point) {
            EXPECT_TRUE(SameObject(out.point, e.point));
        }
        if (c.line) {
            EXPECT_TRUE(SameObject(out.line, e.line));
        }
        if (c.basePlane) {
            EXPECT_TRUE(SameObject(out.basePlane, e.basePlane));
        }
    }

    // The starting text separates a call that leaves its argument alone from one that clears it.
    // Number 0 keeps "unchanged", while number 3 ends with an empty text.
    VYRUnicodeString type = "unchanged";
    HRESULT typeStatus = definition->GetSectionType(type, c.number);
    // The two methods answer a number below 1 differently: GetSectionElements gives E_FAIL and
    // GetSectionType gives E_INVALIDARG. The status in the table therefore applies to the type
    // only from 1 upwards.
    if (c.number < 1) {
        EXPECT_EQ(typeStatus, E_INVALIDARG);
        EXPECT_EQ(VYRStr(type), "unchanged");
    } else {
        EXPECT_EQ(typeStatus, c.status);
        EXPECT_EQ(VYRStr(type), c.type);
    }
}

// A line decides the kind before a base plane does: the section with both is Standard, and its
// base plane is not handed out. A base plane without a line makes a Retainer even when the entry
// point is missing; then the entry plane is held back too, and the base plane comes alone. A point
// with a line but no entry plane fits neither kind and fails.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionElementsTest,
    ::testing::Values(ElementsCase{"Standard", Standard(), 2, S_OK, true, true, true, false, "Standard"},
                      ElementsCase{"Retainer", Retainer(), 2, S_OK, true, true, false, true, "Retainer"},
                      ElementsCase{"RetainerWithoutEntryPoint", Shape{false, true, false, true}, 2, S_OK, false, false,
                                   false, true, "Retainer"},
                      ElementsCase{"LineAndBasePlaneIsStandard", Shape{true, true, true, true}, 2, S_OK, true, true,
                                   true, false, "Standard"},
                      ElementsCase{"NoBasePlaneAndNoEntryPlane", Shape{true, false, true, false}, 2, E_FAIL, false,
                                   false, false, false, ""},
                      ElementsCase{"NumberZero", Standard(), 0, E_FAIL, false, false, false, false, ""},
                      ElementsCase{"BeyondTheSections", Standard(), 3, E_FAIL, false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<ElementsCase>& info) { return std::string(info.param.label); });

// One filled pointer among the four is enough to refuse the whole call, although section 1 is
// complete. The other pointers must then stay null, so the caller has nothing to release.
TEST_F(SupportDefinitionExtensionTest, SectionElementsRefuseFilledOutPointers)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = PublishSection(support, 1, Standard());
    VYRIEnsSupportDefinition_var definition(support);
    const int references = VYRAudit::RefCount(e.plane);

    VYRBaseUnknown* point = nullptr;
    // Borrowed from the handle without a reference of its own. The count taken above would change
    // if the call released this object or took a further reference on it.
    VYRBaseUnknown* plane = e.plane;
    VYRBaseUnknown* line = nullptr;
    VYRBaseUnknown* basePlane = nullptr;
    // The refusal is E_FAIL here, whereas CreatePLO answers E_INVALIDARG for a filled out pointer.
    EXPECT_EQ(definition->GetSectionElements(1, point, plane, line, basePlane), E_FAIL);

    EXPECT_EQ(plane, e.plane.Ptr());
    EXPECT_EQ(point, nullptr);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(VYRAudit::RefCount(e.plane), references);
}

// Without a reference the extension has no definition to answer from.
TEST_F(SupportDefinitionExtensionTest, WithoutAWorkerItAnswersFailure)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRILinkableObject_var plane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 0}, {0, 0, 1}));

    // The precondition finds the reference; the extension's own navigation then fails.
    VYRFaultGate::Arm("VYRIPrdObject::GetReferenceObject", 2, VYRFaultMode::Status);
    // Binding makes both navigations, so the gate has to be armed before this line. Call 1 belongs
    // to the precondition and succeeds; call 2 is the extension's own and fails.
    VYRIEnsSupportDefinition_var definition(instance);
    ASSERT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();
    // The extension is bound all the same. Callers therefore get an interface they can use, and
    // the failure shows in the answers below.
    ASSERT_TRUE(!!definition);

    // -1 sets a missing definition apart from a loaded one without sections, which answers 0.
    EXPECT_EQ(definition->GetNumberOfSections(), -1);
    EXPECT_EQ(definition->IsSupportAlreadyDefined(), 0);
    EXPECT_EQ(definition->IsAValidSupport(), E_FAIL);
    EXPECT_EQ(definition->SetOutputPlane(plane), E_FAIL);
    EXPECT_EQ(definition->AddSection(plane, plane, plane, nullptr), E_FAIL);
    EXPECT_EQ(definition->GetInputPoints(), nullptr);
    EXPECT_EQ(definition->GetBasePlanes(), nullptr);
    EXPECT_EQ(definition->GetOutputPlane(), nullptr);
    EXPECT_EQ(definition->SetInputLine(1, plane, 1), E_FAIL);
    ElementsOut out(definition, 1);
    EXPECT_EQ(out.status, E_FAIL);
    VYRUnicodeString type;
    EXPECT_EQ(definition->GetSectionType(type, 1), E_FAIL);
    // These are the point, plane and line of section 1. The refused SetOutputPlane, AddSection and
    // SetInputLine calls have published nothing.
    EXPECT_TRUE(VYRModel::PortNames(support).size() == 3);
}

// The extension keeps the definition it loaded when it was bound: an output plane published
// through it is seen only by an extension bound afterwards, while an added section counts at once.
TEST_F(SupportDefinitionExtensionTest, OutputPlaneIsSeenByTheNextBinding)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    VYRBaseUnknown_var occurrence = HolderOf(support, Holder::Occurrence);
    VYRILinkableObject_var outputPlane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 9}, {0, 0, 1}));
    {
        VYRIEnsSupportDefinition_var definition(occurrence);
        ASSERT_EQ(definition->SetOutputPlane(outputPlane), S_OK);
        EXPECT_EQ(definition->IsSupportAlreadyDefined(), 0);
        EXPECT_EQ(definition->IsAValidSupport(), E_FAIL);

        // The elements exist in the part but are not published yet. AddSection has to publish them
        // and also add the section to the definition in memory, which is why the count is 2 right
        // away.
        Linkables l(MakeElements(support, 2, Retainer()));
        EXPECT_EQ(definition->AddSection(l.point, l.plane, nullptr, l.basePlane), S_OK);
        EXPECT_EQ(definition->GetNumberOfSections(), 2);
    }
    // Bound on the reference, although the changes went through an occurrence: the publications
    // have landed where every holder looks for them.
    VYRIEnsSupportDefinition_var later(support);
    EXPECT_EQ(later->IsSupportAlreadyDefined(), 1);
    EXPECT_TRUE(SameObject(Adopt(later->GetOutputPlane()), outputPlane));
    EXPECT_EQ(later->GetNumberOfSections(), 2);
    // Valid now because the output plane and both sections are read from the ports: section 1 with
    // its line, section 2 with its base plane.
    EXPECT_EQ(later->IsAValidSupport(), S_OK);
}

TEST_F(SupportDefinitionExtensionTest, SetInputLinePublishesOnlyWithFlagOne)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Retainer());
    PublishSection(support, 2, Retainer());
    VYRBaseUnknown_var line = VYRModel::Line(VYRModel::PartOf(support), {0, 0, 0}, {0, 1, 0});
    VYRIEnsSupportDefinition_var definition(HolderOf(support, Holder::Instance));
    const std::vector<std::string> before = VYRModel::PortNames(support);

    // Section 2 exists, so the call succeeds, yet with flag 0 the ports must stay as they were.
    EXPECT_EQ(definition->SetInputLine(2, line, 0), S_OK);
    EXPECT_EQ(VYRModel::PortNames(support), before);
    // The support has two sections. Number 0 is an invalid argument and number 3 is a section that
    // does not exist, so they answer with different statuses, and neither adds a port.
    EXPECT_EQ(definition->SetInputLine(0, line, 1), E_INVALIDARG);
    EXPECT_EQ(definition->SetInputLine(3, line, 1), E_FAIL);
    EXPECT_EQ(VYRModel::PortNames(support), before);

    EXPECT_EQ(definition->SetInputLine(2, line, 1), S_OK);
    EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, LineName(2).c_str()), line));
    EXPECT_EQ(VYRModel::PortNames(support).size(), before.size() + 1);

    // The definition in memory is not changed by it.
    EXPECT_TRUE(Entries(definition->GetInputLines()).empty());
    // Section 2 is still a Retainer for this binding, as its line is known to the ports alone. A
    // definition loaded afterwards would find a line beside the base plane, and such a section
    // counts as Standard.
    VYRUnicodeString type;
    EXPECT_EQ(definition->GetSectionType(type, 2), S_OK);
    EXPECT_EQ(VYRStr(type), "Retainer");
}

// With flag 1 the caller learns that the line was not published.
TEST_F(SupportDefinitionExtensionTest, FailedLinePublicationIsAnswered)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    // The retainer in section 1 leaves its entry-line name free, while the standard section 2
    // already uses its own. This gives one section where publishing could succeed and one where it
    // cannot.
    PublishSection(support, 1, Retainer());
    PublishSection(support, 2, Standard());
    VYRBaseUnknown_var line = VYRModel::Line(VYRModel::PartOf(support), {0, 0, 0}, {0, 1, 0});
    VYRIEnsSupportDefinition_var definition(support);
    const std::vector<std::string> before = VYRModel::PortNames(support);

    // The entry-line name of section 2 is taken already.
    EXPECT_LT(definition->SetInputLine(2, line, 1), 0);

    // An unusual status is injected on purpose: the caller has to receive E_OUTOFMEMORY itself and
    // not a general E_FAIL.
    VYRFaultGate::Arm("VYRIPLMPorts::CreatePort", 1, VYRFaultMode::Status, E_OUTOFMEMORY);
    EXPECT_EQ(definition->SetInputLine(1, line, 1), E_OUTOFMEMORY);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    // A string parameter cannot be published as a line, so flag 1 fails. With flag 0 the same
    // object is accepted, because the answer then depends on the section alone.
    VYRBaseUnknown_var notLinkable = VYRModel::StringParameter("Line", "text");
    EXPECT_LT(definition->SetInputLine(1, notLinkable, 1), 0);
    EXPECT_EQ(definition->SetInputLine(1, notLinkable, 0), S_OK);
    // Compared once for all attempts: neither the taken name, the injected fault nor the
    // unsuitable object may leave a port behind.
    EXPECT_EQ(VYRModel::PortNames(support), before);
}

}  // namespace

using namespace support_test;

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;

// The tests on this fixture fix the exact status a caller gets, including success codes other than
// S_OK.
class ExtensionStatusTest : public VYRModuleTest {};

// With the publish flag 0 the extension only answers whether it has the section.
TEST_F(ExtensionStatusTest, SetInputLineWithFlagZeroAnswersTheSectionLookUp)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Retainer());
    VYRILinkableObject_var line(VYRModel::Line(VYRModel::PartOf(support), {0, 0, 0}, {0, 1, 0}));
    VYRIEnsSupportDefinition_var definition(support);
    ASSERT_TRUE(!!definition);
    const std::vector<std::string> before = VYRModel::PortNames(support);

    // With one section, number 1 is found, 0 is invalid under either flag, and 2 lies beyond the
    // sections.
    EXPECT_EQ(definition->SetInputLine(1, line, 0), S_OK);
    EXPECT_EQ(definition->SetInputLine(0, line, 0), E_INVALIDARG);
    EXPECT_EQ(definition->SetInputLine(2, line, 0), E_FAIL);
    EXPECT_EQ(definition->SetInputLine(0, line, 1), E_INVALIDARG);
    EXPECT_EQ(VYRModel::PortNames(support), before);
    VYRUnicodeString type;
    EXPECT_EQ(definition->GetSectionType(type, 1), S_OK);
    EXPECT_EQ(VYRStr(type), "Retainer") << "the definition's own section is not changed";
}

// The subtype operations answer the navigation's own status, and nothing is read or written
// when the navigation fails or hands back nothing.
TEST_F(ExtensionStatusTest, SubtypeAnswersTheNavigationsStatus)
{
    // A row gives a label, the fault mode, the status the navigation returns and the answer
    // expected from the extension. The last two belong together: S_FALSE without an object must
    // come back as S_FALSE, neither turned into S_OK nor into a failure.
    const call_turn::Answering cases[] = {
        {"failed", VYRFaultMode::Status, kInjected, kInjected},
        {"nothing handed back", VYRFaultMode::Empty, S_OK, S_OK},
        {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, S_FALSE}};
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRModel::SetString(support, "V_Ens_SubType", "Bracket");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRIEnsSupportDefinition_var definition(instance);
    ASSERT_TRUE(!!definition);
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        VYRUnicodeString read("untouched");
        // The fault is set up for the operation alone, after the binding has made its own
        // navigations. Call 1 is thus the one GetSubType makes to reach the reference.
        EXPECT_EQ(call_turn::AnswerUnder("VYRIPrdObject::GetReferenceObject", 1, c.mode, c.status,
                                         [&] { return definition->GetSubType(read); }),
                  c.answer);
        EXPECT_EQ(VYRStr(read), "untouched");

        EXPECT_EQ(call_turn::AnswerUnder("VYRIPrdObject::GetReferenceObject", 1, c.mode, c.status,
                                         [&] { return definition->SetSubType(VYRUnicodeString("Clamp")); }),
                  c.answer);
        // Looked up on the reference directly, as a write that slipped through would be hidden by
        // the status.
        EXPECT_EQ(VYRModel::GetString(support, "V_Ens_SubType"), "Bracket");
    }
    // The same binding works again once the faults are gone, so a failed navigation is not
    // remembered.
    VYRUnicodeString read;
    EXPECT_EQ(definition->GetSubType(read), S_OK);
    EXPECT_EQ(VYRStr(read), "Bracket");
}

}  // namespace
