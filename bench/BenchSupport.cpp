/*
 * Builds the supports that benchmarks measure on, performs the platform's direct counterparts of
 * the module's operations, and checks each session for objects left alive. A caller opens a
 * session, makes a support inside it, runs its operations, lets its handles go and then finishes
 * the session. Supports come either from publishing elements straight on a reference or from the
 * module's own management interface, and both ways share the same element geometry. Failures come
 * back as a null handle, false or -1, so a caller can tell them from a measured result.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "VYRAudit.h"
#include "VYRCkeTypeProtectedServices.h"
#include "VYREsbLinkServices.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIEnsFactory.h"
#include "VYRIEscSupportManagement.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRIValue.h"
#include "VYRParmDictionary.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"
#include "VYRModel.h"
#include "VYRModuleLoading.h"
#include "VYRUnicodeString.h"

namespace bench {

// It has no section number because one output plane serves the whole support.
const char* const OutputPlaneName = "QEFSUPPORT-RefPlane2";

void LoadModule() { vyrtest::LoadModuleOnce(); }

// The live count is read before the session exists, since baseline_ is declared ahead of session_
// in the class; swapping the two members would count the session's own objects in the baseline.
BenchSession::BenchSession() : baseline_(VYRAudit::LiveCount()), session_(std::make_unique<VYRSession>()) {}

BenchSession::~BenchSession() { session_.reset(); }

// Handles still held by the caller can keep objects alive and make this answer false, so they must
// go out of scope first; the benchmarks hold theirs in an inner block. Calling it again, or
// destroying the session afterwards, resets an already empty pointer and does no harm.
bool BenchSession::Close()
{
    session_.reset();
    return VYRAudit::LiveCount() == baseline_;
}

void BenchSession::Finish(benchmark::State& state)
{
    if (!Close()) state.SkipWithError(("left alive: " + VYRAudit::Report()).c_str());
}

// Callers pass the section number as x, which sets the entry elements of different sections apart.
// The base planes all lie in z = 0 whatever x is, but each section still gets a feature of its
// own.
SectionElements MakeSectionElements(const VYRBaseUnknown_var& part, double x)
{
    SectionElements elements;
    elements.point = VYRModel::Point(part, VYRMathVector(x, 0, 0));
    elements.entryPlane = VYRModel::Plane(part, VYRMathVector(x, 0, 0), VYRMathVector(1, 0, 0));
    elements.entryLine = VYRModel::Line(part, VYRMathVector(x, 0, 0), VYRMathVector(0, 0, 1), 0.02);
    elements.basePlane = VYRModel::Plane(part, VYRMathVector(x, 0, 0), VYRMathVector(0, 0, 1));
    return elements;
}

VYRBaseUnknown_var MakeOutputPlane(const VYRBaseUnknown_var& part)
{
    return VYRModel::Plane(part, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0));
}

// The number follows point and line names directly but plane names after a dot: section 3 has
// "QEFSUPPORT-RefPoint3" and "QEFSUPPORT-RefPlane1.3".
std::string EntryPointName(int n) { return "QEFSUPPORT-RefPoint" + std::to_string(n); }
std::string EntryPlaneName(int n) { return "QEFSUPPORT-RefPlane1." + std::to_string(n); }
std::string EntryLineName(int n) { return "QEFSUPPORT-RefLine" + std::to_string(n); }
std::string BasePlaneName(int n) { return "QEFSUPPORT-RefBasePlane." + std::to_string(n); }

// Elements are created section by section in either mode; only the order of publishing changes.
// With k = 2 this makes 2 * 4 + 1 = 9 ports, and with k = 0 none, as the output plane is left out
// too.
PublishedSupport MakePublishedSupport(const char* name, int k, bool shuffled)
{
    PublishedSupport support;
    support.reference = VYRModel::SupportReference(name);
    support.part = VYRModel::PartOf(support.reference);
    // Unshuffled, each port is published as soon as its element is made, as before.
    std::vector<std::pair<std::string, VYRBaseUnknown_var>> publications;
    auto publish = [&](std::string portName, const VYRBaseUnknown_var& element) {
        if (shuffled)
            publications.emplace_back(std::move(portName), element);
        else
            VYRModel::Publish(support.reference, portName.c_str(), element);
    };
    for (int n = 1; n <= k; ++n) {
        SectionElements elements = MakeSectionElements(support.part, n);
        publish(EntryPointName(n), elements.point);
        publish(EntryPlaneName(n), elements.entryPlane);
        publish(EntryLineName(n), elements.entryLine);
        publish(BasePlaneName(n), elements.basePlane);
        support.sections.push_back(elements);
    }
    if (k > 0) {
        support.outputPlane = MakeOutputPlane(support.part);
        publish(OutputPlaneName, support.outputPlane);
    }
    // The constant seed repeats the same order from run to run, so shuffled results stay
    // comparable. Unshuffled, the list is empty and both the shuffle and the loop do nothing.
    std::shuffle(publications.begin(), publications.end(), std::mt19937(20261223));
    for (const auto& [portName, element] : publications)
        VYRModel::Publish(support.reference, portName.c_str(), element);
    return support;
}

// The reference is filled in only at the very end, so an early return leaves it null even when the
// part and some sections are already set. Callers must test it before using the support.
PublishedSupport MakeSupportThroughModule(const char* name, int k)
{
    PublishedSupport support;
    VYRBaseUnknown_var reference = VYRModel::Reference(name);
    VYRIEnsFactory_var factory(reference);
    // Only S_OK is accepted here and for each section below; another success code also counts as a
    // refusal.
    if (!factory || factory->MakeSupport(VYRBaseUnknown_var()) != S_OK) return support;
    support.part = VYRModel::PartOf(reference);
    if (k > 0) support.outputPlane = MakeOutputPlane(support.part);
    VYRIEscSupportManagement_var management(reference);
    if (!management) return support;
    for (int n = 1; n <= k; ++n) {
        SectionElements elements = MakeSectionElements(support.part, n);
        VYRBaseUnknown_var section;
        // The entry line is not handed over, and every section receives the same output plane,
        // which is why a section adds three ports and the plane a single one.
        if (management->AddAdvancedSection(elements.point, elements.entryPlane, support.outputPlane, elements.basePlane,
                                           section) != S_OK)
            return support;
        support.sections.push_back(elements);
    }
    support.reference = reference;
    return support;
}

// Answers false when the reference lacks the properties interface, when there is no factory or
// value, or when setting the value fails.
bool TypeAsSupportDirectly(const VYRBaseUnknown_var& reference)
{
    VYRIPsiPLMPropertiesForApplication_var properties(reference);
    VYRICkeParmFactory_var factory = VYRParmDictionary::GetVolatileFactory();
    if (!properties || !factory) return false;
    VYRICkeParm_var parameter = factory->CreateString("V_discipline", "SharedSupportPart");
    VYRIValue_var value(parameter);
    return value && SUCCEEDED(properties->SetValue(value));
}

// The ports handle must not be null, as it is used unchecked. A result of 0 means the listing
// worked but no port passed every step, whereas -1 means there was no listing.
int WalkPorts(const VYRIPLMPorts_var& ports)
{
    VYRIPLMObjectIterator* raw = nullptr;
    HRESULT status = ports->ListPorts(raw);
    VYRIPLMObjectIterator_var iterator(raw);
    if (raw) raw->Release();  // the handle keeps its own reference
    if (FAILED(status) || !iterator) return -1;

    int read = 0;
    VYRBaseUnknown_var object;
    // The first failing status ends the walk, whether it marks the end of the list or an error.
    while (SUCCEEDED(iterator->Next(object))) {
        VYRIPLMPort_var port(object);
        // Cleared at once, so that each call to Next starts from an empty handle, even after one
        // of the skips below.
        object = nullptr;
        if (!port) continue;
        VYRUnicodeString name;
        if (FAILED(port->GetName(name))) continue;
        VYRILinkableObject_var pointed;
        if (FAILED(port->GetPointedObject(pointed)) || !pointed) continue;
        VYRIPrdLinkableObjectMediator_var mediator(pointed);
        if (!mediator) continue;
        VYRILinkableObject_var geometry;
        // A port counts only if both its name and its geometry were really obtained, so a caller
        // can compare the result with the number of ports it expects.
        if (SUCCEEDED(mediator->GetGeometry(geometry)) && geometry && !name.IsEmpty()) ++read;
    }
    return read;
}

// Works in two steps, first the linkable object for the element in the given context, then a port
// pointing at it; a failure in either gives a null handle.
VYRBaseUnknown_var PublishDirectly(const VYRIPLMPorts_var& ports, const VYRIPrdObject_var& context,
                                   const VYRIType_var& type, const std::string& name, const VYRBaseUnknown_var& element)
{
    VYRILinkableObject_var target(element);
    if (!ports || !context || !target) return VYRBaseUnknown_var();

    VYRILinkableObject* raw = nullptr;
    HRESULT status = VYREsbLinkServices::ExtractLinkableObject(raw, context, target);
    VYRILinkableObject_var plo(raw);
    if (raw) raw->Release();  // the handle keeps its own reference
    if (FAILED(status) || !plo) return VYRBaseUnknown_var();

    VYRBaseUnknown_var port;
    if (FAILED(ports->CreatePort(type, VYRUnicodeString(name), nullptr, plo, port, nullptr)))
        return VYRBaseUnknown_var();
    return port;
}

bool UpdateDirectly(const VYRBaseUnknown_var& port)
{
    VYRIAssemblyUpdateActor_var actor(port);
    if (!actor) return false;
    // Only the status matters here, so a returned object is released at once; otherwise it would
    // stay alive and fail the session's check.
    VYRBaseUnknown* result = nullptr;
    HRESULT status = actor->Update(result);
    if (result) result->Release();
    return SUCCEEDED(status);
}

VYRIType_var KnowledgeType(const char* name)
{
    VYRIType_var type;
    // On failure a fresh null handle is returned, so the result does not depend on what the failed
    // call left in type.
    if (FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType(name, type))) return VYRIType_var();
    return type;
}

void RemovePorts(const VYRBaseUnknown_var& reference, const std::vector<std::string>& names)
{
    VYRIPLMPorts_var ports(reference);
    if (!ports) return;
    // The status is ignored on purpose of the loop's contract: one name that cannot be removed
    // does not stop the rest.
    for (const std::string& name : names) ports->RemovePortByName(VYRUnicodeString(name));
}

}  // namespace bench
