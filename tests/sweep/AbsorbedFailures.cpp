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

// ----- Known gaps: failures the module ignores, to be mended -----

// A refused allocation is answered as a success.
const Failures kAllocationIgnored = {{kAnAllocation, "gap: a refused allocation is not seen"}};
// A subtype value that cannot be read is answered as a success with empty text.
const Failures kSubTypeUnread = {{"VYRICkeParm::GetValue", "gap: an unread subtype answers success"},
                                 {"VYRICkeInst::AsString", "gap: an unread subtype answers success"}};
// The editor's properties are added to the dictionary without a look at the answer.
const Failures kEditorPropertiesUnchecked = {
    {"VYRPropertiesProvider::AddRZMEditorProperties", "gap: the editor's properties are not checked"}};
// An attribute read that fails yet hands its value back is taken for a success.
const Failures kAttributeReadUnchecked = {
    {"VYRIEnsPLMAttrAccess::GetAttributeValue", "gap: a failed read's value is taken"}};
// A knowledge type retrieved with a failure is taken for a success.
const Failures kKnowledgeTypeUnchecked = {
    {"VYRCkePLMNavPublicServices::RetrieveKnowledgeType", "gap: a failed retrieval's type is taken"}};
// A reference object reached with a failure is taken for a success.
const Failures kReferenceObjectUnchecked = {
    {"VYRIPrdObject::GetReferenceObject", "gap: a failed navigation's object is taken"}};

struct Row {
    const char* operation;
    std::initializer_list<Failures> absorbed;
    std::initializer_list<Failures> gaps;
};

// clang-format off
const Row kTable[] = {
    // operation, {absorbed by design}, {known gaps}
    {"Equipment GetSubType", {}, {kSubTypeUnread, kAllocationIgnored}},
    {"Factory MakeEquipment", {kNotASupport, kNotAnEquipment, kNoOtherType}, {kKnowledgeTypeUnchecked}},
    {"Factory MakeSupport with a derived type", {kNotASupport, kNotAnEquipment, kNoOtherType}, {kKnowledgeTypeUnchecked}},
    {"ModelerInitialisation Initialise", {}, {kEditorPropertiesUnchecked}},
    {"Management AddAdvancedSection", {kListingEnds, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kUnnamedPort}, {}},
    {"Management AddAdvancedSection second with a base plane", {kAnotherInterface, kListingEnds, kFoundByListing, kNotPublished, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddAdvancedSection third among carried names", {kListingEnds, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddAdvancedSection among empty carried names", {kListingEnds, kFoundByListing, kNotPublished, kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated, kThroughThePointer, kUnnamedPort}, {}},
    {"Management AddProfiledSection", {kListingEnds, kFoundByListing, kNotPublished}, {kAttributeReadUnchecked}},
    {"Management RemoveSection advanced", {kAnotherInterface, kNotProfiled, kEachPortRemoved, kSectionsUncounted}, {kAllocationIgnored}},
    {"Management RemoveSection profiled", {kAnotherInterface, kUnnamedPort}, {}},
    {"Services CreateTheReferenceAxis oblique", {kAnotherInterface, kNotParallel, kFirstLineComputed, kPartUpdated}, {}},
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
    {"Profiled GetSectionArrangement", {}, {kAttributeReadUnchecked}},
    {"Profiled SetSectionArrangement", {}, {kAttributeReadUnchecked}},
    {"Profiled GetShape", {}, {kAttributeReadUnchecked}},
    {"Profiled SetShape", {}, {kAttributeReadUnchecked}},
    {"Profiled GetHeight", {}, {kAttributeReadUnchecked}},
    {"Profiled GetWidth", {}, {kAttributeReadUnchecked}},
    {"Profiled GetDepth", {}, {kAttributeReadUnchecked}},
    {"SupportReference GetSection", {kListingEnds, kAnotherInterface, kUnnamedPort}, {}},
    {"SupportReference GetSection profiled", {kListingEnds, kAnotherInterface, kUnnamedPort}, {}},
    {"SupportInstance GetSupportReference", {kAnotherInterface, kNotASupport}, {kAllocationIgnored}},
    {"SupportOccurrence GetSupportReference", {kAnotherInterface, kNotASupport}, {kAllocationIgnored}},
    {"SupportOccurrence GetSupportInstance", {kAnotherInterface, kNotAReference, kNotASupport}, {kReferenceObjectUnchecked, kAllocationIgnored}},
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
    {"Extension GetSubType", {kNotAReference, kAnotherInterface}, {kSubTypeUnread, kAllocationIgnored}},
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
