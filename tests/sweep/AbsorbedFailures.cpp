// The failures each swept operation may absorb: under the failure of one of these calls (the call
// answers a failure, with or without its result, or an allocation is refused) the operation may
// answer as it does when nothing fails. Under the failure of any other call, that answer fails the
// sweep: a module that ignores a failed call, a failure that came with its result or a refused
// allocation is seen. A row's first list holds what the module absorbs by design (a read with a
// documented fallback, a clean-up step); its second the known gaps, failures the module ignores
// though it should not, kept here so that the sweep passes until each is mended (then delete it
// from the row: the sweep shows whether the mend holds). An operation without a row absorbs nothing.
#include "Sweep.h"

#include <map>

namespace sweep {
namespace {

using Failures = std::vector<Absorbed>;

// ----- Absorbed by design -----

// A handle whose interface query fails is empty: the operation takes the way of an object without
// that interface, which reaches the same answer on these fixtures.
const Failures kAnotherInterface = {{"QueryInterface", "a failed query takes the way of an object without it"}};
// A listing of ports that fails is its end (VYREnsPublicationScheme::ForEachPort).
const Failures kListingEnds = {{"VYRIPLMObjectIterator::Next", "a listing that fails is its end"}};
// An addition takes the whole listing: a failing step ends it only at its end, where the step after
// it fails too (a failed step before fails the addition,
// SupportManagementTest.AFailedListingStepFailsTheAdditionAndACarriedPortSurvivesAFailedLookUp);
// the section's setters then read a listing that fails as its end.
const Failures kListingEndConfirmed = {
    {"VYRIPLMObjectIterator::Next", "a failing last step, or the step after it, is the listing's end"}};
// A port whose name cannot be read is unnamed: none of those looked for.
const Failures kUnnamedPort = {{"VYRIPLMPort::GetName", "a port whose name cannot be read is unnamed"}};
// A look-up by name that fails is made again through the listing (VYREnsPublicationScheme::FindPort).
const Failures kFoundByListing = {
    {"VYRIPLMPorts::GetPortByName", "a failed look-up by name is made again through the listing"}};
// The platform answers whether an element is published by its status: a failure is "not published".
const Failures kNotPublished = {{"VYREsbLinkServices::IsGivenObjectPublished", "a failure answers not published"}};
// Yes-or-no questions: a failed one answers no, and the operation takes the other way.
const Failures kNotParallel = {{"VYRMathVector::IsParallel", "a failed question answers no"}};
const Failures kNotASupport = {{"VYRIEnsPLMEntity::IsSupport", "a failed question answers no"}};
const Failures kNotAnEquipment = {{"VYRIEnsPLMEntity::IsEquipment", "a failed question answers no"}};
const Failures kNoOtherType = {{"VYRIEnsPLMEntity::IsOtherEnsType", "a failed question answers no"}};
const Failures kNotProfiled = {{"VYRIEnsPLMEntity::IsProfiledSection", "a failed question answers no"}};
const Failures kNotAReference = {{"VYRIPrdObject::IsReference", "a failed question answers no"}};
// An element whose port cannot be read directly is found through the port's pointer
// (DefinitionStatusTest.AnElementIsFoundThroughThePortPointerWhenTheDirectReadFails).
const Failures kThroughThePointer = {
    {"VYRIPLMPort::GetPointedObject", "the element is found through the port's pointer"}};
// The definition counts its sections by their ports: an element that cannot be read leaves its
// section without it, and the section counted.
const Failures kElementUnread = {
    {"VYRIPLMPort::GetPointedObject", "an unread element leaves its section counted"},
    {"VYRIPrdLinkableObjectMediator::GetGeometry", "an unread element leaves its section counted"}};
// A port's update never changes the support definition's answer (support management, which reads
// it, has no such row) (DefinitionStatusTest.APortUpdateNeverChangesThePublicationsAnswer).
const Failures kPortUpdated = {{"VYRIAssemblyUpdateActor::Update", "a port's update never changes the answer"}};
// On the projection path of the reference axis, a projection, projected direction or second line
// that comes back empty (a refused allocation among them) keeps the first line
// (ReferenceAxisStatusTest.AnEmptyProjectionStepKeepsTheFirstLine).
const Failures kFirstLineKept = {
    {"VYRIGSMFactory::CreateProject", "an empty projection keeps the first line"},
    {"VYRIGSMFactory::CreateDirection", "an empty projected direction keeps the first line"},
    {"VYRIGSMFactory::CreateLine", "an empty second line keeps the first line"},
    {kAnAllocation, "a projection step refused its memory keeps the first line"}};
// Clean-up: the part is brought up to date on every path, and the answer is not read.
const Failures kPartUpdated = {{"VYRISpecObject::Update", "the part's update is a clean-up"}};
// The first line of the reference axis is computed once made, its answer not read
// (ReferenceAxisStatusTest.TheFirstLineIsComputedAndItsAnswerIgnored).
const Failures kFirstLineComputed = {{"VYRIGSMLinePtDir::Compute", "the first line's computation is not read"}};
// Clean-up: each port of a removed section is removed whatever the status of the others.
const Failures kEachPortRemoved = {{"VYRIPLMPorts::RemovePortByName", "each port's removal is a clean-up"}};
// With the sections left uncounted, the last section's output plane is kept
// (ManagementStatusTest.TheLastSectionsOutputPlaneDecides).
const Failures kSectionsUncounted = {{"VYRIPLMPorts::ListPorts", "sections uncounted: the output plane is kept"},
                                     {"VYRIPLMObjectIterator::Next", "sections uncounted: the output plane is kept"},
                                     {"VYRIPLMPort::GetName", "sections uncounted: the output plane is kept"},
                                     {"VYRIPLMPort::GetOwner", "sections uncounted: the output plane is kept"}};

// With the count's listing refused its memory the sections are uncounted too, and the output plane
// is kept (ManagementStatusTest.TheLastSectionsOutputPlaneDecides).
const Failures kSectionsUncountedForWantOfMemory = {{kAnAllocation, "sections uncounted: the output plane is kept"}};
// A value's text answers no status, and empty text is a subtype like any other (SetSubType writes
// it): a text that cannot be read is read as the empty subtype
// (EquipmentSubTypeRoundTrip.ReadsBackTheTextItWrote, the empty text).
const Failures kEmptyText = {{"VYRICkeInst::AsString", "a text that cannot be read is the empty subtype"}};
// The editor's properties are registered by a call that answers nothing, in an initialisation that
// answers nothing: a registration the platform did not make can be neither seen nor told, and the
// next initialisation makes it (InitialisationTest.ARegistrationNotMadeIsMadeByTheNextInitialisation).
const Failures kEditorRegistrationUnanswered = {
    {"VYRPropertiesProvider::AddRZMEditorProperties", "the registration and the initialisation answer nothing"}};

// ----- Known gaps: failures the module ignores, to be mended -----

// None is left. A gap found later is named here, with "gap: ..." as its reason, and listed in the
// second list of each row it concerns until it is mended.

struct Row {
    const char* operation;
    std::initializer_list<Failures> absorbed;
    std::initializer_list<Failures> gaps;
};

// clang-format off
const Row kTable[] = {
    // operation, {absorbed by design}, {known gaps}
    {"Equipment GetSubType", {kEmptyText}, {}},
    {"Factory MakeEquipment", {kNotASupport, kNotAnEquipment, kNoOtherType}, {}},
    {"Factory MakeSupport with a derived type", {kNotASupport, kNotAnEquipment, kNoOtherType}, {}},
    {"ModelerInitialisation Initialise", {kEditorRegistrationUnanswered}, {}},
    {"Management AddAdvancedSection", {kListingEndConfirmed, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kUnnamedPort}, {}},
    {"Management AddAdvancedSection second with a base plane", {kAnotherInterface, kListingEndConfirmed, kFoundByListing, kNotPublished, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddAdvancedSection third among carried names", {kListingEndConfirmed, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddAdvancedSection among empty carried names", {kListingEndConfirmed, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddProfiledSection", {kListingEndConfirmed, kFoundByListing, kNotPublished}, {}},
    {"Management RemoveSection advanced", {kAnotherInterface, kNotProfiled, kEachPortRemoved, kSectionsUncounted, kSectionsUncountedForWantOfMemory}, {}},
    {"Management RemoveSection profiled", {kAnotherInterface, kUnnamedPort}, {}},
    {"Services CreateTheReferenceAxis oblique", {kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kFirstLineKept}, {}},
    {"Services CreateTheReferenceAxis parallel", {kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated}, {}},
    {"Services CreateTheReferenceAxis parallel to YZ", {kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated}, {}},
    {"Services CreateTheReferenceAxis parallel to ZX", {kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated}, {}},
    {"Advanced HasBasePlane", {kFoundByListing, kAnotherInterface, kUnnamedPort, kThroughThePointer}, {}},
    {"Advanced GetSectionNumber", {kUnnamedPort}, {}},
    {"Advanced GetEntryPoint", {kFoundByListing, kAnotherInterface, kUnnamedPort, kThroughThePointer}, {}},
    {"Advanced GetEntryPlane", {kFoundByListing, kAnotherInterface, kUnnamedPort, kThroughThePointer}, {}},
    {"Advanced SetEntryPlane", {kNotPublished, kUnnamedPort}, {}},
    {"Advanced GetOutputPlane", {kFoundByListing, kAnotherInterface, kThroughThePointer}, {}},
    {"Advanced SetOutputPlane", {kFoundByListing, kListingEnds, kAnotherInterface, kUnnamedPort, kNotPublished}, {}},
    {"Advanced SetOutputPlane kept", {kFoundByListing, kAnotherInterface, kThroughThePointer}, {}},
    {"Advanced GetEntryLine", {kFoundByListing, kAnotherInterface, kUnnamedPort, kThroughThePointer}, {}},
    {"Advanced SetEntryLine", {kNotPublished, kFoundByListing, kUnnamedPort}, {}},
    {"Advanced GetBasePlane", {kFoundByListing, kAnotherInterface, kUnnamedPort, kThroughThePointer}, {}},
    {"Advanced SetBasePlane", {kNotPublished, kFoundByListing, kUnnamedPort}, {}},
    {"Profiled GetSectionArrangement", {}, {}},
    {"Profiled SetSectionArrangement", {}, {}},
    {"Profiled GetShape", {}, {}},
    {"Profiled SetShape", {}, {}},
    {"Profiled GetHeight", {}, {}},
    {"Profiled GetWidth", {}, {}},
    {"Profiled GetDepth", {}, {}},
    {"SupportReference GetSection", {kListingEnds, kAnotherInterface, kUnnamedPort}, {}},
    {"SupportReference GetSection profiled", {kListingEnds, kAnotherInterface, kUnnamedPort}, {}},
    {"SupportInstance GetSupportReference", {kAnotherInterface, kNotASupport}, {}},
    {"SupportOccurrence GetSupportReference", {kAnotherInterface, kNotASupport}, {}},
    {"SupportOccurrence GetSupportInstance", {kAnotherInterface, kNotAReference, kNotASupport}, {}},
    {"Definition Load", {kAnotherInterface, kListingEnds, kUnnamedPort, kElementUnread}, {}},
    {"Definition AddSection", {kAnotherInterface, kPortUpdated}, {}},
    {"Definition AddSection with a base plane", {kAnotherInterface, kPortUpdated}, {}},
    {"Definition CreatePLO", {}, {}},
    {"Definition SetOutputPlane", {kAnotherInterface, kPortUpdated}, {}},
    {"Section getters", {kAnotherInterface}, {}},
    {"Section setters", {kAnotherInterface}, {}},
    {"Section SetInputLine with publication", {kAnotherInterface}, {}},
    {"Extension SetOutputPlane", {kAnotherInterface, kPortUpdated}, {}},
    {"Extension AddSection", {kAnotherInterface, kPortUpdated}, {}},
    {"Extension SetInputLine", {kAnotherInterface}, {}},
    {"Extension GetSubType", {kNotAReference, kAnotherInterface, kEmptyText}, {}},
    {"Extension SetSubType", {kNotAReference, kAnotherInterface}, {}},
};
// clang-format on

}  // namespace

const std::vector<Absorbed>& AbsorbedBy(const std::string& operation)
{
    static const std::map<std::string, std::vector<Absorbed>> table = [] {
        std::map<std::string, std::vector<Absorbed>> rows;
        for (const Row& row : kTable) {
            std::vector<Absorbed>& failures = rows[row.operation];
            for (const Failures& group : row.absorbed) failures.insert(failures.end(), group.begin(), group.end());
            for (const Failures& group : row.gaps) failures.insert(failures.end(), group.begin(), group.end());
        }
        return rows;
    }();
    static const std::vector<Absorbed> none;
    const auto found = table.find(operation);
    return found == table.end() ? none : found->second;
}

}  // namespace sweep
