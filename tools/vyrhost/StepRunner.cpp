/*
 * Drives a list of parsed scenario steps against the platform's objects and judges each answer.
 * For each step, Run lists the reference's ports and features, dispatches to the Execute overload
 * for the step's argument type, lists again, and turns the difference, the status and any value
 * mismatch into a Result. That Result becomes a JSON entry when quiet or a printed line otherwise,
 * and on failure Fail adds hints and the check's reasons from the state the step left. Steps share
 * the registry: sections registered by one step are found by later ones, so the order of the steps
 * matters.
 */
#include "StepRunner.h"
#include "VYRConveniences.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "HostError.h"
#include "Progress.h"
#include "PortListing.h"
#include "StatusName.h"
#include "SupportCheck.h"
#include "SupportReport.h"
#include "TextEscape.h"
#include "VYRError.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscSupportManagement.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRMathVector.h"
#include "VYRModel.h"

using nlohmann::json;

namespace {

// The names of `from` that `in` does not hold, in the order of `from`, as views of `from`.
std::vector<std::string_view> Missing(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    // The views point into `from`, so the result must not outlive that list or survive a change to
    // it.
    std::vector<std::string_view> missing;
    missing.reserve(from.size());
    // Short lists are searched directly, which spares building a hash set; longer ones pay for the
    // set once so that the cost does not grow with the product of both lengths.
    if (in.size() <= 16) {
        for (const std::string& name : from)
            if (std::find(in.begin(), in.end(), name) == in.end()) missing.push_back(name);
        return missing;
    }
    const std::unordered_set<std::string_view> held(in.begin(), in.end());
    for (const std::string& name : from)
        if (!held.count(name)) missing.push_back(name);
    return missing;
}

// A length without value becomes an empty handle, not a parameter of 0, so the module can tell the
// two apart.
VYRBaseUnknown_var Length(const char* name, const std::optional<double>& value)
{
    return value ? VYRModel::LengthParameter(name, *value) : VYRBaseUnknown_var();
}

// Gives an empty string when the section does not answer as a port. Record stores that string as
// it is, so the result then holds an empty name, not null.
std::string PortName(const VYRBaseUnknown_var& section)
{
    VYRIPLMPort_var port(section);
    if (!port) return std::string();
    VYRUnicodeString name;
    port->GetName(name);
    return VYRStr(name);
}

// An equipment answers its subtype through VYRIEnsEquipment, a support through its definition;
// the interface taken is recorded in the step's result.
struct SubTypeAccess {
    // The definition is asked for only when the object is no equipment, so at most one of the two
    // handles is bound and callers can choose by testing `equipment` alone. When neither binds,
    // `interface` stays unset and is null in the JSON.
    SubTypeAccess(const VYRBaseUnknown_var& object, std::optional<std::string>& interface) : equipment(object)
    {
        if (!equipment) definition = object;
        if (Bound()) interface = equipment ? "VYRIEnsEquipment" : "VYRIEnsSupportDefinition";
    }
    bool Bound() const { return equipment || definition; }

    VYRIEnsEquipment_var equipment;
    VYRIEnsSupportDefinition_var definition;
};

// Whether the step reads or changes the support's definition (its sections, its output plane).
bool WorksOnTheDefinition(const StepDescription& step)
{
    // Written as a list of exclusions, so a new kind of step counts as working on the definition
    // until it is added here. A ShowStep counts too; Hints takes it out again for its own purpose.
    return !std::holds_alternative<MakeSupportStep>(step.arguments) &&
           !std::holds_alternative<MakeEquipmentStep>(step.arguments) &&
           !std::holds_alternative<SetSubTypeStep>(step.arguments) &&
           !std::holds_alternative<GetSubTypeStep>(step.arguments);
}

}  // namespace

// Failures gathered by an earlier call on the same runner still count: without keepGoing, a second
// call then stops before its first step, and the answer is false.
bool StepRunner::Run(const std::vector<StepDescription>& steps, bool keepGoing)
{
    Progress::Phase progress("running the steps of " + _File, steps.size(), "steps");
    // What a step leaves is what the next one on the same reference finds: only the printing
    // runs between them, so that listing is taken once.
    Listing before, after;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepDescription& step = steps[i];
        // Tested before a step, not after one, so a failure in the last step leaves nothing
        // counted as not run. With 5 steps and a failure in the second, the loop stops at i = 2
        // and _NotRun is 5 - 2 = 3.
        if (!_Failures.empty() && !keepGoing) {
            _NotRun = steps.size() - i;
            break;
        }
        // The step's object must be registered by now, as the entry is dereferenced unchecked.
        // Both entries are used again after Execute, which may add a section to the registry, so
        // adding must not move existing entries.
        const ObjectRegistry::Entry* on = _Registry.Find(step.on);
        const ObjectRegistry::Entry* reference = _Registry.ReferenceOf(*on);
        // On the same reference the last step's `after` becomes this step's `before`; on another
        // one, `before` is listed anew. `after.reference` starts null, which no entry's address
        // equals, so the first step lists.
        if (after.reference == reference)
            std::swap(before, after);
        else
            List(*reference, before);

        // Made anew for each step, since its port names are views into `before` and `after`, which
        // the next turn swaps or refills.
        Result result;
        HRESULT status = S_OK;
        bool raised = false;
        // Only the platform's own errors become a failed step; an exception of another type leaves
        // Run and ends the whole run.
        try {
            const Target target{step, on->object, reference->object, reference->id, result};
            // The overload is chosen by the type of the step's arguments, so a kind of step
            // without an Execute of its own does not compile.
            status = std::visit([&](const auto& arguments) { return Execute(target, arguments); }, step.arguments);
        } catch (const VYRError& error) {
            result.raised = VYRErrorMessage(error);
            status = VYRErrorStatus(error);
            raised = true;
        }

        // Listed even after a raised error, so that whatever the step changed before raising still
        // shows in the result.
        List(*reference, after);
        result.status = StatusName::Of(status);
        if (after.ports != before.ports) {  // most steps leave them as they were
            result.portsAdded = Missing(after.ports, before.ports);
            result.portsRemoved = Missing(before.ports, after.ports);
        }
        result.featureCountChange = after.features - before.features;
        // A raised error is a failure even when its status is the expected one: a step expecting
        // E_FAIL passes only if the call returns E_FAIL. Without an expectation any success code
        // passes, S_FALSE included, while an expected S_OK accepts S_OK alone.
        const bool asExpected = !raised && (step.expect ? status == *step.expect : SUCCEEDED(status));
        result.ok = asExpected && !result.mismatch;
        if (_Quiet) _Results.push_back(Json(step, result));  // only the JSON document lists every step
        Print(step, result);
        progress.Advance();

        if (!result.ok) after.reference = nullptr;  // the failure's hints and check list afresh
        // Raised comes first because it also makes asExpected false, and the wrong-status message
        // would hide the platform's text. A mismatch is reported only when the status itself was
        // as expected.
        if (raised) {
            Fail(step, "raised the platform error \"" + *result.raised + "\" (" + result.status + ")", result);
        } else if (!asExpected) {
            Fail(step,
                 "answered " + result.status + ", expected " +
                     (step.expect ? StatusName::Of(*step.expect) : std::string("a success")),
                 result);
        } else if (result.mismatch) {
            Fail(step, *result.mismatch, result);
        }
    }
    return _Failures.empty();
}

// Refills the listing in place. The entry's address is kept as the mark by which Run recognises
// the same reference at the next step.
void StepRunner::List(const ObjectRegistry::Entry& reference, Listing& listing)
{
    listing.reference = &reference;
    listing.ports = VYRModel::PortNames(reference.object);
    // A reference without a part counts 0 features before and after, so its change comes out as 0.
    listing.features = reference.part ? VYRModel::FeatureCount(reference.part) : 0;
}

HRESULT StepRunner::Execute(const Target& target, const MakeSupportStep& step)
{
    return MakeTyped(target, step.type, true);
}

HRESULT StepRunner::Execute(const Target& target, const MakeEquipmentStep& step)
{
    return MakeTyped(target, step.type, false);
}

// Both kinds of typing go through the factory of the reference, even when the step names another
// object of it. An empty type is passed on as an empty handle.
HRESULT StepRunner::MakeTyped(const Target& target, const std::string& type, bool support)
{
    VYRIEnsFactory_var factory(target.reference);
    if (!factory) return E_NOINTERFACE;
    VYRBaseUnknown_var knowledgeType = type.empty() ? VYRBaseUnknown_var() : VYRModel::Type(type.c_str());
    const HRESULT status = support ? factory->MakeSupport(knowledgeType) : factory->MakeEquipment(knowledgeType);
    // Read whatever the status, so a refused call still shows the discipline the reference holds.
    target.result.discipline = VYRModel::GetString(target.reference, "V_discipline");
    return status;
}

// Works on the object the step names, not on its reference as the typing steps do.
HRESULT StepRunner::Execute(const Target& target, const SetSubTypeStep& step)
{
    SubTypeAccess access(target.object, target.result.interface);
    if (!access.Bound()) return E_NOINTERFACE;
    VYRUnicodeString subType(step.subType);
    // Taken back from the platform's string, so the result shows the text as handed to the module,
    // and set before the call so that a refused subtype is shown too.
    target.result.subType = VYRStr(subType);
    return access.equipment ? access.equipment->SetSubType(subType) : access.definition->SetSubType(subType);
}

HRESULT StepRunner::Execute(const Target& target, const GetSubTypeStep& step)
{
    SubTypeAccess access(target.object, target.result.interface);
    if (!access.Bound()) return E_NOINTERFACE;
    VYRUnicodeString subType;
    const HRESULT status =
        access.equipment ? access.equipment->GetSubType(subType) : access.definition->GetSubType(subType);
    target.result.subType = VYRStr(subType);
    // A wrong value does not change the status: reading "B" where "A" is expected returns the
    // call's own status, and Run fails the step on the mismatch.
    if (step.expectValue && *step.expectValue != VYRStr(subType))
        target.result.mismatch = "read the subtype \"" + VYRStr(subType) + "\", expected \"" + *step.expectValue + "\"";
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const AddAdvancedSectionStep& step)
{
    VYRIEscSupportManagement_var management(target.reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    // Null fields arrive as empty handles, and the module's answer to them becomes the step's
    // status; nothing is refused here.
    const HRESULT status = management->AddAdvancedSection(Element(step.entryPoint), Element(step.entryPlane),
                                                          Element(step.outputPlane), Element(step.basePlane), section);
    // Called whatever the status: Record goes by the handle, so a call that gave no section
    // registers nothing.
    Record(target, section, step.as);
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const AddProfiledSectionStep& step)
{
    VYRIEscSupportManagement_var management(target.reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    // The new section's handle is an output argument in the middle of the list, before shape and
    // arrangement.
    const HRESULT status = management->AddProfiledSection(Element(step.axisSystem), Length("depth", step.depth),
                                                          Length("height", step.height), Length("width", step.width),
                                                          section, step.shape, step.arrangement);
    Record(target, section, step.as);
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const RemoveSectionStep& step)
{
    VYRIEscSupportManagement_var management(target.reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    if (step.bySection) {
        // A section that its step did not make stands for an empty handle.
        const ObjectRegistry::Entry* made = step.section.empty() ? nullptr : _Registry.Find(step.section);
        if (made) section = made->object;
    } else {
        VYRIPLMPorts_var ports(target.reference);
        // The status of the lookup is not kept. RemoveSection is called with whatever handle it
        // left, so the step's answer is the module's own.
        if (ports) ports->GetPortByName(VYRUnicodeString(step.port), section);
    }
    return management->RemoveSection(section);
}

HRESULT StepRunner::Execute(const Target& target, const AddSectionStep& step)
{
    // This interface hands back no section, so nothing can be registered for later steps; a new
    // port shows only through the listings Run compares.
    VYRIEnsSupportDefinition_var definition(target.object);
    if (!definition) return E_NOINTERFACE;
    // Each conversion asks the element for its linkable interface, so both a null field and an
    // element without that interface arrive as an empty handle.
    VYRILinkableObject_var point(Element(step.entryPoint));
    VYRILinkableObject_var plane(Element(step.entryPlane));
    VYRILinkableObject_var line(Element(step.entryLine));
    VYRILinkableObject_var base(Element(step.basePlane));
    return definition->AddSection(point, plane, line, base);
}

HRESULT StepRunner::Execute(const Target& target, const SetOutputPlaneStep& step)
{
    VYRIEnsSupportDefinition_var definition(target.object);
    if (!definition) return E_NOINTERFACE;
    VYRILinkableObject_var plane(Element(step.plane));
    return definition->SetOutputPlane(plane);
}

// Fills one of two places: the result's report for the JSON entry, or _Report, which Print writes
// under the step's line. The status is S_OK unless collecting the report raises a platform error.
HRESULT StepRunner::Execute(const Target& target, const ShowStep&)
{
    // Printed straight from the values; only the JSON document holds the report as JSON.
    if (_Quiet)
        target.result.report = SupportReport::Collect(_Registry, target.step.on);
    else
        _Report = SupportReport::Read(_Registry, target.step.on);
    return S_OK;
}

// The port name is recorded for any section made, the `as` name only once the section is
// registered. A failed step therefore leaves its name unknown to the registry, which
// RemoveSection's lookup allows for.
void StepRunner::Record(const Target& target, const VYRBaseUnknown_var& section, const std::string& as)
{
    if (section) target.result.section = PortName(section);
    if (!section || as.empty()) return;
    _Registry.Add(as, ObjectRegistry::Kind::Section, section, target.referenceId);
    target.result.as = as;
}

// An id that is not empty must be registered, as the entry is dereferenced unchecked. The empty
// handle is static because a reference to it is returned.
const VYRBaseUnknown_var& StepRunner::Element(const std::string& id) const
{
    static const VYRBaseUnknown_var none;  // an empty field stands for an empty handle
    return id.empty() ? none : _Registry.Find(id)->object;
}

json StepRunner::Json(const StepDescription& step, const Result& result)
{
    // Made member by member: a braced list of pairs is built as arrays and copied before it
    // becomes an object.
    const auto nullable = [](const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); };
    json entry = json::object();
    // The reference goes straight to the object's own map, so each emplace builds its value in
    // place. The port names are copied from their views here, which lets the entry outlive the
    // listings.
    json::object_t& fields = entry.get_ref<json::object_t&>();
    fields.emplace("step", step.index);
    fields.emplace("do", step.action);
    fields.emplace("on", step.on);
    fields.emplace("expected", step.expect ? json(StatusName::Of(*step.expect)) : json(nullptr));
    fields.emplace("ok", result.ok);
    fields.emplace("portsAdded", result.portsAdded);
    fields.emplace("portsRemoved", result.portsRemoved);
    fields.emplace("featureCountChange", result.featureCountChange);
    fields.emplace("status", result.status);
    fields.emplace("section", nullable(result.section));
    fields.emplace("as", nullable(result.as));
    fields.emplace("discipline", nullable(result.discipline));
    fields.emplace("subType", nullable(result.subType));
    fields.emplace("interface", nullable(result.interface));
    fields.emplace("report", result.report);
    fields.emplace("raised", nullable(result.raised));
    fields.emplace("mismatch", nullable(result.mismatch));
    return entry;
}

// Must run after each Show step that is not quiet, since it is what prints and clears the pending
// report.
void StepRunner::Print(const StepDescription& step, const Result& result)
{
    if (_Quiet) return;
    std::string& line = _Line;  // its room kept from one step to the next
    line.assign("step ").append(std::to_string(step.index)).append("  ").append(step.action);
    line.append(" on ").append(step.on).append(": ").append(result.status);
    if (step.expect) line.append(" (expected ").append(StatusName::Of(*step.expect)).append(")");
    // Two spaces set the first detail off from the status and commas divide the rest, as in "S_OK
    // section P1 as a, +port P1, +2 features".
    const char* separator = "  ";
    const auto detail = [&](std::string_view text, std::string_view more = {}, std::string_view end = {}) {
        line.append(separator).append(text).append(more).append(end);
        separator = ", ";
    };
    if (result.discipline) detail("discipline ", *result.discipline);
    if (result.subType) detail("subtype \"", *result.subType, "\"");
    if (result.section) {
        detail("section ", *result.section);
        if (result.as) line.append(" as ").append(*result.as);
    }
    for (const std::string_view name : result.portsAdded) detail("+port ", name);
    for (const std::string_view name : result.portsRemoved) detail("-port ", name);
    const int change = result.featureCountChange;
    // A plus sign is added by hand because to_string writes only the minus: 2 gives "+2 features",
    // -1 gives "-1 feature".
    if (change != 0)
        detail(change > 0 ? "+" : "", std::to_string(change), change > 1 || change < -1 ? " features" : " feature");
    // A line with nothing to escape is written directly, without building an escaped copy.
    if (TextEscape::Plain(line))
        _Out.write(line.data(), static_cast<std::streamsize>(line.size())).put('\n');
    else
        _Out << TextEscape::Of(line) << '\n';
    if (_Report) SupportReport::Print(*_Report, _Out, _Table);
    // Cleared so that the next step's line does not bring the same report again.
    _Report.reset();
}

// Reads the state the step left, so it must run before another step changes the support.
void StepRunner::Fail(const StepDescription& step, const std::string& reason, const Result& result)
{
    const int line = _LineOf ? _LineOf(step.index) : 0;
    // A braced list whose items are all pairs led by a string becomes a JSON object. Without a
    // line lookup, or when it gives 0, "line" is null and the message leaves the line out.
    json failure = {
        {"step", step.index}, {"line", line > 0 ? json(line) : json(nullptr)}, {"do", step.action}, {"on", step.on}};
    failure["message"] =
        TextEscape::Of(_File + ": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + "step " +
                       std::to_string(step.index) + " (" + step.action + " on " + step.on + "): " + reason);
    failure["hints"] = Hints(step, result);
    // What check makes of the support after the step, when the step works on its definition (the
    // typing and subtype steps leave it as it was).
    json reasons = json::array();
    const ObjectRegistry::Entry* reference = _Registry.ReferenceOf(*_Registry.Find(step.on));
    // Asks the reference, not the named object, whether there is a support to check; the handle
    // serves only that question and is let go before the check runs.
    VYRIEnsSupportDefinition_var definition(reference->object);
    if (definition && WorksOnTheDefinition(step)) {
        definition = nullptr;
        const json verdict = SupportCheck::Collect(_Registry, std::string(reference->id));
        // `verdict` is const, so indexing adds no missing key: the check's document must hold
        // "reasons", and each reason a "message".
        for (const json& found : verdict["reasons"]) reasons.push_back(found["message"]);
    }
    failure["reasons"] = reasons;
    _Failures.push_back(std::move(failure));
}

void StepRunner::PrintFailure(const json& failure, std::ostream& err)
{
    // The message was escaped when Fail built it, so escaping it here would do it twice. Hints and
    // reasons are kept raw in the JSON and escaped only for this output.
    err << "vyrhost: " << failure["message"].get<std::string>() << '\n';
    for (const json& hint : failure["hints"]) err << "  hint: " << TextEscape::Of(hint.get<std::string>()) << '\n';
    if (!failure["reasons"].empty()) err << "  after the step, check finds:\n";
    for (const json& reason : failure["reasons"]) err << "  - " << TextEscape::Of(reason.get<std::string>()) << '\n';
}

// Goes by the status name and the state after the step, so a hint is a likely cause, not a proven
// one. An empty list is a normal answer.
std::vector<std::string> StepRunner::Hints(const StepDescription& step, const Result& result) const
{
    std::vector<std::string> hints;
    const ObjectRegistry::Entry* on = _Registry.Find(step.on);
    const VYRBaseUnknown_var& reference = _Registry.ReferenceOf(*on)->object;
    const std::string& status = result.status;
    const std::string discipline = VYRModel::GetString(reference, "V_discipline");
    VYRIEnsSupportDefinition_var definition(on->object);
    // Asked of the object the step names, while the discipline and the ports come from its
    // reference.
    const bool isSupport = !!definition;
    definition = nullptr;
    // Show is taken out because its Execute does not ask for a support.
    const bool needsSupport = WorksOnTheDefinition(step) && !std::holds_alternative<ShowStep>(step.arguments);
    if (status == "E_NOINTERFACE" && needsSupport && !isSupport)
        hints.push_back("\"" + step.on + "\" is not a support: make it one with MakeSupport first");
    if (status == "E_NOINTERFACE" && !needsSupport && !isSupport && discipline.empty())
        hints.push_back(
            "\"" + step.on +
            "\" is neither an equipment nor a support: make it one with MakeEquipment or MakeSupport first");
    if ((std::holds_alternative<MakeSupportStep>(step.arguments) ||
         std::holds_alternative<MakeEquipmentStep>(step.arguments)) &&
        status == "E_FAIL" && !discipline.empty())
        hints.push_back("\"" + step.on + "\" is typed already (discipline " + discipline +
                        "): a reference is typed once");

    const std::vector<std::string> ports = VYRModel::PortNames(reference);
    const auto has = [&](const std::string& name) {
        return std::find(ports.begin(), ports.end(), name) != ports.end();
    };
    // The next section takes the number after the sections counted; a gap left by a removal makes
    // that number one that is still used.
    const auto blocked = [&](const std::string& prefix, const char* kind) {
        // Counts the ports named by the prefix and a single digit from 1 to 9. With
        // ROUTINGSECTION.1, .2 and .3, removing .2 leaves a count of 2, so the next name is
        // ROUTINGSECTION.3, which is still there, and the hint is given. Removing .3 instead also
        // leaves 2, but then .3 is free and nothing is said.
        int count = 0;
        for (const std::string& port : ports) {
            if (port.size() != prefix.size() + 1 || port.compare(0, prefix.size(), prefix) != 0) continue;
            if (port.back() >= '1' && port.back() <= '9') ++count;
        }
        const std::string next = prefix + std::to_string(count + 1);
        if (has(next))
            hints.push_back("the module numbers a new " + std::string(kind) + " section " + std::to_string(count + 1) +
                            ", after the " + std::to_string(count) + " it counts, but the port \"" + next +
                            "\" is still there: removing a section that is not the last leaves a gap that blocks "
                            "further additions; remove the last section instead");
    };
    const auto empty = [&](const std::string& id, const char* field) {
        if (id.empty()) hints.push_back(std::string(field) + " is null: the module refuses an empty handle for it");
    };
    const auto published = [&](const std::string& id, const char* field) {
        if (id.empty()) return;
        const VYRBaseUnknown_var element = _Registry.Find(id)->object;
        // Elements are matched by their registry labels, not by handle, and the loop goes on after
        // a match, so an element published under two ports gives two hints.
        for (const PortListing::Port& port : PortListing::Of(reference))
            if (port.element && _Registry.LabelOf(port.element) == _Registry.LabelOf(element))
                hints.push_back(std::string(field) + " \"" + id + "\" is published already (port \"" + port.name +
                                "\"): an element already published defines no new section");
    };
    // Any status but S_OK qualifies, other success codes included. An object that is no support is
    // left to the first hints above.
    if (const auto* add = std::get_if<AddAdvancedSectionStep>(&step.arguments); add && status != "S_OK" && isSupport) {
        empty(add->entryPoint, "entryPoint");
        empty(add->entryPlane, "entryPlane");
        empty(add->outputPlane, "outputPlane");
        published(add->entryPoint, "entryPoint");
        blocked("QEFSUPPORT-RefPoint", "advanced");
        std::vector<VYRMathVector> entry, output, base;
        // The empty ids are ruled out first, and the geometry is read in the condition itself,
        // because the code below indexes the vectors it fills. For a plane, element 1 is used as
        // the normal, so at least two vectors must come back.
        if (!add->entryPlane.empty() && !add->outputPlane.empty() &&
            VYRModel::FeatureGeometry(Element(add->entryPlane), entry) == "Plane" &&
            VYRModel::FeatureGeometry(Element(add->outputPlane), output) == "Plane") {
            // Parallel normals mean parallel planes, which have no line in common. Only an answer
            // of exactly 1 counts as parallel.
            if (entry[1].IsParallel(output[1]) == 1)
                hints.push_back("the entry plane \"" + add->entryPlane + "\" is parallel to the output plane \"" +
                                add->outputPlane + "\": they must meet in a line");
            const bool hasBase =
                !add->basePlane.empty() && VYRModel::FeatureGeometry(Element(add->basePlane), base) == "Plane";
            // Without a usable base plane the Z axis stands in as the normal. An entry plane with
            // normal (1, 0, 0) is then at right angles to it and gives no hint, while (0, 0, 1)
            // does.
            const VYRMathVector baseNormal = hasBase ? base[1] : VYRMathVector(0, 0, 1);
            if (entry[1].IsOrthogonal(baseNormal) != 1)
                hints.push_back(hasBase ? "the entry plane \"" + add->entryPlane +
                                              "\" is not perpendicular to the base plane \"" + add->basePlane + "\""
                                        : "without a base plane, the entry plane \"" + add->entryPlane +
                                              "\" must be perpendicular to the XY plane (its normal at right angles "
                                              "to Z)");
        }
    }
    if (const auto* add = std::get_if<AddProfiledSectionStep>(&step.arguments); add && status != "S_OK" && isSupport) {
        empty(add->axisSystem, "axisSystem");
        // Tests whether a value is present, not its size, so a depth of 0 gives no hint.
        if (!add->depth) hints.push_back("depth is null: the module refuses a length without value");
        if (!add->height) hints.push_back("height is null: the module refuses a length without value");
        if (!add->width) hints.push_back("width is null: the module refuses a length without value");
        if (add->shape != 0 && add->shape != 1)
            hints.push_back("shape " + std::to_string(add->shape) + ": the module takes 0 or 1");
        if (add->arrangement != 0 && add->arrangement != 1)
            hints.push_back("arrangement " + std::to_string(add->arrangement) + ": the module takes 0 or 1");
        published(add->axisSystem, "axisSystem");
        blocked("ROUTINGSECTION.", "profiled");
    }
    if (const auto* remove = std::get_if<RemoveSectionStep>(&step.arguments); remove && status != "S_OK" && isSupport) {
        if (remove->bySection && remove->section.empty())
            hints.push_back("section is null: the module refuses an empty handle");
        // `ports` was listed after the step, which for a refused removal tells whether the named
        // port is there at all.
        if (!remove->bySection && !has(remove->port))
            hints.push_back("\"" + step.on + "\" has no port \"" + remove->port + "\"");
    }
    return hints;
}
