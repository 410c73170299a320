// The support-definition worker's exact answers where a platform call fails, succeeds with nothing,
// or answers a success other than S_OK, and what a success then holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "SupportFixture.h"
#include "VYRCallTurn.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRListPtrVYREnsSupportSection.h"
#include "VYRConveniences.h"

using namespace support_test;
using call_turn::kInjected;
using call_turn::kUnanswered;

namespace {

class DefinitionStatusTest : public VYRModuleTest {};

// Owns a list a builder hands out, telling a null answer from an empty list.
struct Built {
    std::unique_ptr<VYRListValVYRBaseUnknown_var> list;
    explicit Built(VYRListValVYRBaseUnknown_var* raw) : list(raw) {}
    int Size() const { return list ? list->Size() : -1; }  // -1: no list at all
    VYRBaseUnknown_var At(int position) const { return (*list)[position]; }
};

// One section: each builder answers a list of one entry where the section has the element; a
// builder of an element the section lacks answers an empty list (a list exists), the base planes
// a null entry in its place.
TEST_F(DefinitionStatusTest, ListBuildersOnASingleSection)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = PublishSection(support, 1, Standard());
    VYREnsSupportDefinition definition(support);
    ASSERT_EQ(definition.GetNumberOfSections(), 1);

    Built points(definition.GetInputPoints()), planes(definition.GetInputPlanes());
    Built lines(definition.GetInputLines()), bases(definition.GetBasePlanes());
    ASSERT_EQ(points.Size(), 1);
    ASSERT_EQ(planes.Size(), 1);
    ASSERT_EQ(lines.Size(), 1);
    ASSERT_EQ(bases.Size(), 1);
    EXPECT_TRUE(SameObject(points.At(1), e.point));
    EXPECT_TRUE(SameObject(planes.At(1), e.plane));
    EXPECT_TRUE(SameObject(lines.At(1), e.line));
    EXPECT_FALSE(bases.At(1));

    // The same support with its one section's entry plane unpublished.
    VYRBaseUnknown_var partial = VYRModel::SupportReference("Partial");
    Elements f = MakeElements(partial, 1, Standard());
    VYRModel::Publish(partial, PointName(1).c_str(), f.point);
    VYRModel::Publish(partial, LineName(1).c_str(), f.line);
    PublishOutputPlane(partial);
    VYREnsSupportDefinition lacking(partial);
    ASSERT_EQ(lacking.GetNumberOfSections(), 1);
    EXPECT_EQ(Built(lacking.GetInputPlanes()).Size(), 0);
    EXPECT_EQ(Built(lacking.GetInputPoints()).Size(), 1);
    EXPECT_EQ(Built(lacking.GetInputLines()).Size(), 1);
    EXPECT_EQ(Built(lacking.GetBasePlanes()).Size(), 1);
    EXPECT_EQ(lacking.IsAValidSupport(), E_FAIL);
}

// Built on an object without ports, the definition is empty and cannot publish.
TEST_F(DefinitionStatusTest, ADefinitionWithoutPortsRefusesToPublish)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    Linkables l(e);
    VYRBaseUnknown_var noPorts = VYRModel::StringParameter("Label", "Tray");
    VYREnsSupportDefinition definition(noPorts);

    EXPECT_EQ(definition.GetNumberOfSections(), 0);
    EXPECT_EQ(definition.AddSection(l.point, l.plane, l.line, nullptr), E_FAIL);
    EXPECT_EQ(definition.SetOutputPlane(l.plane), E_FAIL);
    EXPECT_EQ(definition.GetNumberOfSections(), 0);
    EXPECT_EQ(definition.GetInputPoints(), nullptr);
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// A port whose pointed object cannot be read still gives its element through its pointer; only
// when the pointer fails too is the element missing.
TEST_F(DefinitionStatusTest, AnElementIsFoundThroughThePortPointerWhenTheDirectReadFails)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = PublishSection(support, 1, Standard());
    VYRBaseUnknown_var output = PublishOutputPlane(support);

    // The loader reads the output plane first, then the section's point, plane and line.
    const std::vector<VYRBaseUnknown_var> expected = {output, e.point, e.plane, e.line};
    auto loaded = [](VYREnsSupportDefinition& definition, int which) -> VYRBaseUnknown_var {
        if (which == 0) return Adopt(definition.GetOutputPlane());
        Elements got = SectionOf(definition, 1);
        return which == 1 ? got.point : which == 2 ? got.plane : got.line;
    };
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE("read " + std::to_string(which + 1));
        VYRFaultGate::Arm("VYRIPLMPort::GetPointedObject", which + 1, VYRFaultMode::Status, kInjected);
        {
            VYREnsSupportDefinition definition(support);
            EXPECT_TRUE(VYRFaultGate::Fired());
            VYRFaultGate::Disarm();
            EXPECT_TRUE(SameObject(loaded(definition, which), expected[which]));
        }
        VYRFaultGate::Arm("VYRIPLMPort::GetPointedObject", which + 1, VYRFaultMode::Status, kInjected);
        VYRFaultGate::ArmAnother("VYRIPLMPortPointer::GetPointedObject", 1, VYRFaultMode::Status, kInjected);
        {
            VYREnsSupportDefinition definition(support);
            EXPECT_EQ(VYRFaultGate::FiredCount(), 2);
            VYRFaultGate::Disarm();
            EXPECT_FALSE(loaded(definition, which));
        }
    }
}

// A PLO that cannot be built, a factory that hands back no description, a context without a
// representation, or a description that refused its mode, target or context answer E_FAIL; so do a
// build and a listing of the representations that fail with their result. No publication is then
// made.
TEST_F(DefinitionStatusTest, APLOThatIsNotBuiltFailsItsPublication)
{
    struct Case {
        const char* name;
        const char* call;
        VYRFaultMode mode;
        HRESULT status;
    };
    const Case cases[] = {
        {"no PLO", "VYRIPLOInfo::BuildLinkableObject", VYRFaultMode::Empty, S_OK},
        {"another success, no PLO", "VYRIPLOInfo::BuildLinkableObject", VYRFaultMode::Success, S_FALSE},
        {"no description", "VYRIPLOInfoFactory::CreatePLOInfo", VYRFaultMode::Success, S_FALSE},
        {"no representation counted", "VYRIPLMRepInstances::GetNumberOfRepInstances", VYRFaultMode::Empty, S_OK},
        {"no representation listed", "VYRIPLMRepInstances::ListRepInstances", VYRFaultMode::Empty, S_OK},
        {"representation listed with a failure", "VYRIPLMObjectIterator::Next", VYRFaultMode::StatusWithResult,
         kInjected},
        {"mode refused", "VYRIPLOInfo::SetMode", VYRFaultMode::Status, kInjected},
        {"target refused once taken", "VYRIPLOInfo::SetTarget", VYRFaultMode::StatusWithResult, kInjected},
        {"context refused once taken", "VYRIPLOInfo::SetContext", VYRFaultMode::StatusWithResult, kInjected},
        {"PLO built with a failure", "VYRIPLOInfo::BuildLinkableObject", VYRFaultMode::StatusWithResult, kInjected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        Elements e = MakeElements(support, 1, Standard());
        Linkables l(e);
        VYRIPrdObject_var context(support);

        VYRILinkableObject* plo = nullptr;
        EXPECT_EQ(call_turn::AnswerUnder(c.call, 1, c.mode, c.status,
                                         [&] { return VYREnsSupportDefinition::CreatePLO(context, l.point, plo); }),
                  E_FAIL);
        EXPECT_EQ(plo, nullptr);

        VYREnsSupportDefinition definition(support);
        EXPECT_EQ(call_turn::AnswerUnder(c.call, 1, c.mode, c.status,
                                         [&] { return definition.AddSection(l.point, l.plane, l.line, nullptr); }),
                  E_FAIL);
        EXPECT_TRUE(VYRModel::PortNames(support).empty());
        EXPECT_EQ(definition.GetNumberOfSections(), 0);
        EXPECT_EQ(
            call_turn::AnswerUnder(c.call, 1, c.mode, c.status, [&] { return definition.SetOutputPlane(l.plane); }),
            E_FAIL);
        EXPECT_TRUE(VYRModel::PortNames(support).empty());
    }
}

// A PLO is handed out exactly on success: the final query succeeding without it is a failure, its
// other success with the PLO is passed on.
TEST_F(DefinitionStatusTest, CreatePLOHandsOutThePLOExactlyOnSuccess)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    Elements e = MakeElements(support, 1, Standard());
    Linkables l(e);
    VYRIPrdObject_var context(support);
    VYRILinkableObject* plo = nullptr;
    const std::vector<std::string> calls = call_turn::CleanCalls([&] {
        EXPECT_EQ(VYREnsSupportDefinition::CreatePLO(context, l.point, plo), S_OK);
        Adopt(plo);
    });
    const long finalQuery = static_cast<long>(std::count(calls.begin(), calls.end(), "QueryInterface"));
    ASSERT_GT(finalQuery, 0);
    const call_turn::Answering cases[] = {
        {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL},
        {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL},
        {"another success with the PLO", VYRFaultMode::SuccessWithResult, S_FALSE, S_FALSE}};
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        plo = nullptr;
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", finalQuery, c.mode, c.status,
                                         [&] { return VYREnsSupportDefinition::CreatePLO(context, l.point, plo); }),
                  c.answer);
        EXPECT_EQ(plo != nullptr, SUCCEEDED(c.answer));
        Adopt(plo);
    }
}

// A port creation that answers success without the port publishes nothing: the addition fails and
// takes back what it published.
TEST_F(DefinitionStatusTest, APortCreatedWithoutThePortFailsTheAddition)
{
    for (long turn : {1L, 2L, 3L}) {
        SCOPED_TRACE("creation " + std::to_string(turn));
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        Elements e = MakeElements(support, 1, Standard());
        Linkables l(e);
        VYREnsSupportDefinition definition(support);
        EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::CreatePort", turn, VYRFaultMode::Success, S_FALSE,
                                         [&] { return definition.AddSection(l.point, l.plane, l.line, nullptr); }),
                  E_FAIL);
        EXPECT_TRUE(VYRModel::PortNames(support).empty());
        EXPECT_EQ(definition.GetNumberOfSections(), 0);
    }
}

// A port's update never changes the worker's answer: the publication stands under a failed update
// (with or without its result), its ports stay; a platform error raised by the output plane's update
// reaches the caller and leaves no output-plane port behind.
TEST_F(DefinitionStatusTest, APortUpdateNeverChangesThePublicationsAnswer)
{
    const char* const update = "VYRIAssemblyUpdateActor::Update";
    for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::StatusWithResult}) {
        for (long turn : {1L, 2L, 3L}) {
            SCOPED_TRACE("update " + std::to_string(turn));
            VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
            Linkables l(MakeElements(support, 1, Standard()));
            VYREnsSupportDefinition definition(support);
            EXPECT_EQ(call_turn::AnswerUnder(update, turn, mode, kInjected,
                                             [&] { return definition.AddSection(l.point, l.plane, l.line, nullptr); }),
                      S_OK);
            EXPECT_EQ(VYRModel::PortNames(support).size(), 3u);
            EXPECT_EQ(definition.GetNumberOfSections(), 1);
        }
        SCOPED_TRACE("output plane");
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        VYRILinkableObject_var plane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 9}, {0, 0, 1}));
        VYREnsSupportDefinition definition(support);
        EXPECT_EQ(call_turn::AnswerUnder(update, 1, mode, kInjected, [&] { return definition.SetOutputPlane(plane); }),
                  S_OK);
        EXPECT_EQ(VYRModel::PortNames(support).size(), 1u);
    }

    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRILinkableObject_var plane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 9}, {0, 0, 1}));
    VYREnsSupportDefinition definition(support);
    bool raised = false;
    EXPECT_TRUE(call_turn::WithFault(update, 1, VYRFaultMode::Raise, E_FAIL, [&] {
        try {
            definition.SetOutputPlane(plane);
        } catch (const VYRError&) {
            raised = true;
        }
    }));
    EXPECT_TRUE(raised);
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// The validity test passes on the failed status of an element's hand-out.
TEST_F(DefinitionStatusTest, ValidityAnswersAFailedElementQuerysOwnStatus)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    PublishOutputPlane(support);
    VYREnsSupportDefinition definition(support);
    ASSERT_EQ(definition.IsAValidSupport(), S_OK);

    // The first query hands out the entry point, the second the entry plane.
    for (long turn : {1L, 2L}) {
        SCOPED_TRACE("query " + std::to_string(turn));
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", turn, VYRFaultMode::Status, kInjected,
                                         [&] { return definition.IsAValidSupport(); }),
                  kInjected);
    }
}

}  // namespace
