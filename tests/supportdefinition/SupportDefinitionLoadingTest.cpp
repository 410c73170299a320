// Loading a support's definition from its publications, and the read-only answers of the worker.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYRJournal.h"
#include "VYRIPLMPort.h"

using namespace support_test;

// Reaches the worker's reading of one publication port.
class VYREnsSupportDefinitionProbe {
public:
    // Hands both handles on by reference and returns the worker's status unchanged, so a test sees
    // exactly what the reading wrote or left alone.
    static HRESULT GeometryFromPort(VYREnsSupportDefinition& definition, VYRBaseUnknown_var& port,
                                    VYRBaseUnknown_var& geometry)
    {
        return definition.EnsGetGeometryFromPort(port, geometry);
    }
};

namespace {

class SupportDefinitionLoadingTest : public VYRModuleTest {};

// The ports are created in the order listed, and sections is the count the loader must reach from
// their names.
struct CountCase {
    const char* label;
    std::vector<const char*> portNames;
    int sections;
};

class LoaderCountTest : public VYRModuleTest, public ::testing::WithParamInterface<CountCase> {};

// The count rests on names alone: at least three ports, and every name holding the entry-point
// text, wherever it stands, counts one section.
TEST_P(LoaderCountTest, CountsSectionsFromPortNames)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    // These ports point at nothing, so the count cannot come from any element behind them.
    for (const char* name : GetParam().portNames) VYRModel::EmptyPort(support, name);

    VYREnsSupportDefinition definition(support);

    EXPECT_EQ(definition.GetNumberOfSections(), GetParam().sections);
}

// With two ports the entry-point name is ignored and the count is 0; with three it counts, even
// beside unrelated names. Sections 1 and 3 give 2 and not 3, because the names are counted and
// their numbers are not considered. In TextInsideAnotherName the fourth port holds the text in the
// middle of its name and still raises the count to 2.
INSTANTIATE_TEST_SUITE_P(
    PortNameSets, LoaderCountTest,
    ::testing::Values(
        CountCase{"NoPorts", {}, 0},
        CountCase{"TwoPortsAreTooFew", {"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1"}, 0},
        CountCase{"OneSection", {"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1"}, 1},
        CountCase{"EntryPointTextTwice",
                  {"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1", "QEFSUPPORT-RefPoint3",
                   "QEFSUPPORT-RefPlane1.3", "QEFSUPPORT-RefLine3"},
                  2},
        CountCase{
            "TextInsideAnotherName",
            {"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1", "Old-QEFSUPPORT-RefPoint-x"},
            2},
        CountCase{"NoEntryPoint", {"QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1", "QEFSUPPORT-RefPlane2"}, 0},
        CountCase{"ThreePortsOneEntryPoint", {"QEFSUPPORT-RefPoint1", "Other", "Another"}, 1}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.label); });

// The count and the numbers can disagree. Sections 1 and 3 give two entry-point names, so the
// count is 2 and the loader looks for the numbers 1 and 2. What is published under 3 stays unread,
// and section 2 exists without any element.
TEST_F(SupportDefinitionLoadingTest, LoaderIgnoresPublicationsBeyondTheCount)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Shape everything{true, true, true, true};
    Elements first = PublishSection(support, 1, everything);
    Elements third = PublishSection(support, 3, everything);

    VYREnsSupportDefinition definition(support);

    ASSERT_EQ(definition.GetNumberOfSections(), 2);
    Elements loaded = SectionOf(definition, 1);
    EXPECT_TRUE(SameObject(loaded.point, first.point));
    EXPECT_TRUE(SameObject(loaded.plane, first.plane));
    EXPECT_TRUE(SameObject(loaded.line, first.line));
    EXPECT_TRUE(SameObject(loaded.basePlane, first.basePlane));

    Elements second = SectionOf(definition, 2);  // nothing is published under 2
    EXPECT_FALSE(second.point);
    EXPECT_FALSE(second.plane);
    EXPECT_FALSE(second.line);
    EXPECT_FALSE(second.basePlane);

    // Two sections yield a single entry, because the list of points leaves out a section that has
    // none. The list of base planes behaves differently and keeps a null in that place.
    std::vector<VYRBaseUnknown_var> points = Entries(definition.GetInputPoints());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(SameObject(points[0], first.point));
    EXPECT_FALSE(SameObject(points[0], third.point));
}

TEST_F(SupportDefinitionLoadingTest, WholeNamesTellSectionOneFromSectionTen)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    std::vector<Elements> published;
    // Ten sections are the fewest for which one name begins with another: "QEFSUPPORT-RefPoint1"
    // is the start of "QEFSUPPORT-RefPoint10". A comparison by prefix could give section 1 the
    // element of section 10.
    for (int n = 1; n <= 10; ++n) published.push_back(PublishSection(support, n, Standard()));

    VYREnsSupportDefinition definition(support);

    ASSERT_EQ(definition.GetNumberOfSections(), 10);
    for (int n : {1, 10}) {
        // Section numbers start at 1 and the vector at 0, so section n is compared with entry n -
        // 1.
        Elements loaded = SectionOf(definition, n);
        EXPECT_TRUE(SameObject(loaded.point, published[n - 1].point)) << "section " << n;
        EXPECT_TRUE(SameObject(loaded.plane, published[n - 1].plane)) << "section " << n;
        EXPECT_TRUE(SameObject(loaded.line, published[n - 1].line)) << "section " << n;
    }
}

TEST_F(SupportDefinitionLoadingTest, OutputPlaneLoadsWithoutAnySection)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var outputPlane = PublishOutputPlane(support);
    // Together with the output plane these two make three ports, the fewest for which sections are
    // counted. The count of 0 below therefore comes from the names, which hold no entry-point
    // text.
    VYRModel::EmptyPort(support, "Other");
    VYRModel::EmptyPort(support, "Another");

    VYREnsSupportDefinition definition(support);

    EXPECT_EQ(definition.GetNumberOfSections(), 0);
    EXPECT_EQ(definition.IsSupportAlreadyDefined(), 1);
    VYRBaseUnknown_var handedOut = Adopt(definition.GetOutputPlane());
    EXPECT_TRUE(SameObject(handedOut, outputPlane));
    // Without a section the answer is a null pointer and not an empty list, so a caller has to
    // test it before use.
    EXPECT_EQ(definition.GetInputPoints(), nullptr);
}

// Whatever keeps the loader from the ports leaves an empty definition, even on a support that
// has a complete section and an output plane.
TEST_F(SupportDefinitionLoadingTest, UnreadablePortsLoadAnEmptyDefinition)
{
    struct Case {
        const char* label;
        VYRFaultMode mode;
    };
    for (Case c :
         {Case{"listing fails", VYRFaultMode::Status}, Case{"listing gives no iterator", VYRFaultMode::Empty}}) {
        SCOPED_TRACE(c.label);
        // The label serves as the name as well, which gives each round a support of its own.
        VYRBaseUnknown_var support = VYRModel::SupportReference(c.label);
        PublishSection(support, 1, Standard());
        PublishOutputPlane(support);

        // The constructor lists the ports, so the gate must be armed before the definition is
        // built and can be disarmed straight after it.
        VYRFaultGate::Arm("VYRIPLMPorts::ListPorts", 1, c.mode);
        VYREnsSupportDefinition definition(support);
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();

        // The section and the output plane published above would give 1 and 1. Both answers are 0
        // because neither could be read.
        EXPECT_EQ(definition.GetNumberOfSections(), 0);
        EXPECT_EQ(definition.IsSupportAlreadyDefined(), 0);
        EXPECT_EQ(definition.GetInputPoints(), nullptr);
        EXPECT_EQ(definition.GetBasePlanes(), nullptr);
        EXPECT_EQ(definition.IsAValidSupport(), E_FAIL);
    }

    // This object is no support at all. Construction still goes through and leaves a definition
    // that answers like an empty one.
    VYRBaseUnknown_var notASupport = VYRModel::StringParameter("Name", "value");
    VYREnsSupportDefinition withoutPorts(notASupport);
    EXPECT_EQ(withoutPorts.GetNumberOfSections(), 0);
    EXPECT_EQ(withoutPorts.GetOutputPlane(), nullptr);
    EXPECT_EQ(withoutPorts.GetInputLines(), nullptr);
}

// Positions run from 1 to the number of sections. Number 0 is an invalid argument and a number
// past the end a plain failure, and the out pointer has to be null on entry and stays null when
// the call fails.
TEST_F(SupportDefinitionLoadingTest, GetSectionChecksPositionAndOutPointer)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    VYREnsSupportDefinition definition(support);
    ASSERT_EQ(definition.GetNumberOfSections(), 1);

    VYREnsSupportSection* section = nullptr;
    EXPECT_EQ(definition.GetSection(0, section), E_INVALIDARG);
    EXPECT_EQ(definition.GetSection(2, section), E_FAIL);
    EXPECT_EQ(section, nullptr);

    VYREnsSupportSection mine;
    // The position is valid this time, so the refusal can only come from the filled pointer. It
    // must keep pointing at the local section, which the call may neither replace nor delete.
    VYREnsSupportSection* preset = &mine;
    EXPECT_EQ(definition.GetSection(1, preset), E_INVALIDARG);
    EXPECT_EQ(preset, &mine);

    ASSERT_EQ(definition.GetSection(1, section), S_OK);
    // The section handed out belongs to the caller, who has to delete it; the smart pointer does
    // so even if the check below fails.
    std::unique_ptr<VYREnsSupportSection> copy(section);
    EXPECT_TRUE(!!ElementsOf(*copy).line);
}

// The lists follow different rules. Base planes keep one entry per section, so index 1 is null for
// the standard section 2 and index 2 still belongs to section 3. Lines list only what exists, so
// the line of section 2 stands at index 0, and a position there says nothing about the section
// number.
TEST_F(SupportDefinitionLoadingTest, BasePlanesKeepANullEntryForASectionWithoutOne)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements first = PublishSection(support, 1, Retainer());
    Elements second = PublishSection(support, 2, Standard());
    Elements third = PublishSection(support, 3, Retainer());

    VYREnsSupportDefinition definition(support);

    std::vector<VYRBaseUnknown_var> basePlanes = Entries(definition.GetBasePlanes());
    ASSERT_EQ(basePlanes.size(), 3u);
    EXPECT_TRUE(SameObject(basePlanes[0], first.basePlane));
    EXPECT_FALSE(basePlanes[1]);
    EXPECT_TRUE(SameObject(basePlanes[2], third.basePlane));

    std::vector<VYRBaseUnknown_var> lines = Entries(definition.GetInputLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(SameObject(lines[0], second.line));
    EXPECT_EQ(Entries(definition.GetInputPlanes()).size(), 3u);
}

// A publication port pointing straight at its element (not through a PLO) still gives the element.
TEST_F(SupportDefinitionLoadingTest, ElementPublishedWithoutPLOIsFound)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    // The false as last argument makes the port point at the element itself. The loader must not
    // rely on finding a PLO in between.
    VYRModel::Publish(support, PointName(1).c_str(), e.point, false);
    VYRModel::Publish(support, PlaneName(1).c_str(), e.plane, false);
    VYRModel::Publish(support, LineName(1).c_str(), e.line, false);

    VYREnsSupportDefinition definition(support);

    Elements loaded = SectionOf(definition, 1);
    EXPECT_TRUE(SameObject(loaded.point, e.point));
    EXPECT_TRUE(SameObject(loaded.plane, e.plane));
    EXPECT_TRUE(SameObject(loaded.line, e.line));
}

// Tells the refusals of a port reading apart: an object that is no port gives E_FAIL, while a null
// port or a geometry handle already filled gives E_INVALIDARG. A port that points at nothing is no
// error.
TEST_F(SupportDefinitionLoadingTest, PortReadingRefusesWhatIsNoPort)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var point = VYRModel::Point(VYRModel::PartOf(support), {0, 0, 0});
    VYRBaseUnknown_var published = VYRModel::Publish(support, PointName(1).c_str(), point);
    VYRBaseUnknown_var empty = VYRModel::EmptyPort(support, "Nothing");
    VYREnsSupportDefinition definition(support);

    VYRBaseUnknown_var geometry;
    EXPECT_EQ(VYREnsSupportDefinitionProbe::GeometryFromPort(definition, support, geometry), E_FAIL);
    EXPECT_FALSE(geometry);

    VYRBaseUnknown_var none;
    EXPECT_EQ(VYREnsSupportDefinitionProbe::GeometryFromPort(definition, none, geometry), E_INVALIDARG);

    // Filled beforehand with the point that the port would give, and compared by pointer
    // afterwards, since a refused call must not touch the handle.
    VYRBaseUnknown_var preset = point;
    EXPECT_EQ(VYREnsSupportDefinitionProbe::GeometryFromPort(definition, published, preset), E_INVALIDARG);
    EXPECT_EQ(preset.Ptr(), point.Ptr());

    // Success without an element: callers have to test the geometry as well as the status. The
    // handle stays null, so it can be passed again to the next reading, which would refuse a
    // filled one.
    EXPECT_GE(VYREnsSupportDefinitionProbe::GeometryFromPort(definition, empty, geometry), 0);
    EXPECT_FALSE(geometry);

    EXPECT_EQ(VYREnsSupportDefinitionProbe::GeometryFromPort(definition, published, geometry), S_OK);
    EXPECT_TRUE(SameObject(geometry, point));
}

// The ports come from the load's one listing, in whatever order they were published: none is
// looked up by name again.
TEST_F(SupportDefinitionLoadingTest, LoadTakesEveryPortFromItsOneListing)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    // Sized in advance because the loop fills it from the back. Publishing 3, 2, 1 makes the
    // listing order the reverse of the section order.
    std::vector<Elements> published(3);
    for (int n = 3; n >= 1; --n) published[n - 1] = PublishSection(support, n, Standard());

    // The journal runs during construction alone, so the calls made to publish the sections are
    // not counted.
    VYRJournal::Start();
    VYREnsSupportDefinition definition(support);
    VYRJournal::Stop();

    EXPECT_EQ(VYRJournal::Count("VYRIPLMPorts::ListPorts"), 1);
    EXPECT_EQ(VYRJournal::Count("VYRIPLMPorts::GetPortByName"), 0);
    // One listing has to serve all nine ports, and each element must still reach the section its
    // name gives, whatever its place in the listing.
    ASSERT_EQ(definition.GetNumberOfSections(), 3);
    for (int n = 1; n <= 3; ++n) {
        Elements loaded = SectionOf(definition, n);
        EXPECT_TRUE(SameObject(loaded.point, published[n - 1].point)) << "section " << n;
        EXPECT_TRUE(SameObject(loaded.plane, published[n - 1].plane)) << "section " << n;
        EXPECT_TRUE(SameObject(loaded.line, published[n - 1].line)) << "section " << n;
    }
}

// A port that hands back no element leaves that element out and the load goes on.
TEST_F(SupportDefinitionLoadingTest, MissingElementLeavesOnlyItsElementOut)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = PublishSection(support, 1, Standard());

    // The first port read during the load is the one of the entry point, so it is the point that
    // goes missing. The port itself remains, with its name.
    VYRFaultGate::Arm("VYRIPLMPort::GetPointedObject", 1, VYRFaultMode::Empty);
    VYREnsSupportDefinition definition(support);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    // The section still counts, as the count comes from port names and not from the elements
    // behind them. The plane and the line are read after the gap and must be in place.
    ASSERT_EQ(definition.GetNumberOfSections(), 1);
    Elements loaded = SectionOf(definition, 1);
    EXPECT_FALSE(loaded.point);
    EXPECT_TRUE(SameObject(loaded.plane, e.plane));
    EXPECT_TRUE(SameObject(loaded.line, e.line));
}

}  // namespace
