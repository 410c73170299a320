#include "StepRunner.h"

#include <unordered_set>

#include "HostError.h"
#include "Progress.h"
#include "StatusName.h"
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
#include "VYRModel.h"

using nlohmann::json;

namespace {

// The names of `from` that `in` does not hold, in the order of `from`.
json Missing(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    const std::unordered_set<std::string> held(in.begin(), in.end());
    json missing = json::array();
    for (const std::string& name : from)
        if (!held.count(name)) missing.push_back(name);
    return missing;
}

VYRBaseUnknown_var Length(const char* name, const std::optional<double>& value)
{
    return value ? VYRModel::LengthParameter(name, *value) : VYRBaseUnknown_var();
}

std::string PortName(const VYRBaseUnknown_var& section)
{
    VYRIPLMPort_var port(section);
    if (!port) return std::string();
    VYRUnicodeString name;
    port->GetName(name);
    return name.Str();
}

// An equipment answers its subtype through VYRIEnsEquipment, a support through its definition;
// the interface taken is recorded in the step's result.
struct SubTypeAccess {
    SubTypeAccess(const VYRBaseUnknown_var& object, json& result) : equipment(object)
    {
        if (!equipment) definition = object;
        if (Bound()) result["interface"] = equipment ? "VYRIEnsEquipment" : "VYRIEnsSupportDefinition";
    }
    bool Bound() const { return equipment || definition; }

    VYRIEnsEquipment_var equipment;
    VYRIEnsSupportDefinition_var definition;
};

}  // namespace

void StepRunner::Run(const std::vector<StepDescription>& steps)
{
    Progress::Phase progress("running the steps of " + _File, steps.size(), "steps");
    for (const StepDescription& step : steps) {
        const ObjectRegistry::Entry* on = _Registry.Find(step.on);
        VYRBaseUnknown_var reference = _Registry.Find(on->reference)->object;
        VYRBaseUnknown_var part = VYRModel::PartOf(reference);
        const std::vector<std::string> portsBefore = VYRModel::PortNames(reference);
        const int featuresBefore = part ? VYRModel::FeatureCount(part) : 0;

        json result;
        result["step"] = step.index;
        result["do"] = step.action;
        result["on"] = step.on;
        HRESULT status = S_OK;
        try {
            const Target target{step, on->object, reference, result};
            status = std::visit([&](const auto& arguments) { return Execute(target, arguments); }, step.arguments);
        } catch (const VYRError& error) {
            result["raised"] = error.GetMessage();
            if (_Quiet) _Results.push_back(result);
            Fail(step, std::string("raised the platform error \"") + error.GetMessage() + "\" (" +
                           StatusName::Of(error.GetStatus()) + ")");
        }

        const std::vector<std::string> portsAfter = VYRModel::PortNames(reference);
        const int featuresAfter = part ? VYRModel::FeatureCount(part) : 0;
        result["status"] = StatusName::Of(status);
        result["expected"] = step.expect ? json(StatusName::Of(*step.expect)) : json(nullptr);
        result["portsAdded"] = Missing(portsAfter, portsBefore);
        result["portsRemoved"] = Missing(portsBefore, portsAfter);
        result["featureCountChange"] = featuresAfter - featuresBefore;
        const bool asExpected = step.expect ? status == *step.expect : SUCCEEDED(status);
        result["ok"] = asExpected && !result.contains("mismatch");
        if (_Quiet) _Results.push_back(result);  // only the JSON document lists every step
        Print(step, result);
        progress.Advance();

        if (!asExpected) {
            Fail(step, "answered " + StatusName::Of(status) + ", expected " +
                           (step.expect ? StatusName::Of(*step.expect) : std::string("a success")));
        }
        if (result.contains("mismatch")) Fail(step, result["mismatch"].get<std::string>());
    }
}

HRESULT StepRunner::Execute(const Target& target, const MakeSupportStep& step)
{
    return MakeTyped(target, step.type, true);
}

HRESULT StepRunner::Execute(const Target& target, const MakeEquipmentStep& step)
{
    return MakeTyped(target, step.type, false);
}

HRESULT StepRunner::MakeTyped(const Target& target, const std::string& type, bool support)
{
    VYRIEnsFactory_var factory(target.reference);
    if (!factory) return E_NOINTERFACE;
    VYRBaseUnknown_var knowledgeType = type.empty() ? VYRBaseUnknown_var() : VYRModel::Type(type.c_str());
    const HRESULT status = support ? factory->MakeSupport(knowledgeType) : factory->MakeEquipment(knowledgeType);
    target.result["discipline"] = VYRModel::GetString(target.reference, "V_discipline");
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const SetSubTypeStep& step)
{
    SubTypeAccess access(target.object, target.result);
    if (!access.Bound()) return E_NOINTERFACE;
    VYRUnicodeString subType(step.subType);
    target.result["subType"] = subType.Str();
    return access.equipment ? access.equipment->SetSubType(subType) : access.definition->SetSubType(subType);
}

HRESULT StepRunner::Execute(const Target& target, const GetSubTypeStep& step)
{
    SubTypeAccess access(target.object, target.result);
    if (!access.Bound()) return E_NOINTERFACE;
    VYRUnicodeString subType;
    const HRESULT status =
        access.equipment ? access.equipment->GetSubType(subType) : access.definition->GetSubType(subType);
    target.result["subType"] = subType.Str();
    if (step.expectValue && *step.expectValue != subType.Str())
        target.result["mismatch"] =
            "read the subtype \"" + subType.Str() + "\", expected \"" + *step.expectValue + "\"";
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const AddAdvancedSectionStep& step)
{
    VYRIEscSupportManagement_var management(target.reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    const HRESULT status = management->AddAdvancedSection(Element(step.entryPoint), Element(step.entryPlane),
                                                          Element(step.outputPlane), Element(step.basePlane), section);
    Record(target, section, step.as);
    return status;
}

HRESULT StepRunner::Execute(const Target& target, const AddProfiledSectionStep& step)
{
    VYRIEscSupportManagement_var management(target.reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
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
        if (ports) ports->GetPortByName(VYRUnicodeString(step.port), section);
    }
    return management->RemoveSection(section);
}

HRESULT StepRunner::Execute(const Target& target, const AddSectionStep& step)
{
    VYRIEnsSupportDefinition_var definition(target.object);
    if (!definition) return E_NOINTERFACE;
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

HRESULT StepRunner::Execute(const Target& target, const ShowStep&)
{
    target.result["report"] = SupportReport::Collect(_Registry, target.step.on);
    return S_OK;
}

void StepRunner::Record(const Target& target, const VYRBaseUnknown_var& section, const std::string& as)
{
    target.result["section"] = section ? json(PortName(section)) : json(nullptr);
    if (!section || as.empty()) return;
    _Registry.Add(as, ObjectRegistry::Kind::Section, section, _Registry.Find(target.step.on)->reference);
    target.result["as"] = as;
}

VYRBaseUnknown_var StepRunner::Element(const std::string& id) const
{
    return id.empty() ? VYRBaseUnknown_var() : _Registry.Find(id)->object;
}

void StepRunner::Print(const StepDescription& step, const json& result) const
{
    if (_Quiet) return;
    std::string line = "step " + std::to_string(step.index) + "  " + step.action + " on " + step.on + ": " +
                       result["status"].get<std::string>();
    if (step.expect) line += " (expected " + result["expected"].get<std::string>() + ")";
    std::vector<std::string> details;
    if (result.contains("discipline")) details.push_back("discipline " + result["discipline"].get<std::string>());
    if (result.contains("subType")) details.push_back("subtype \"" + result["subType"].get<std::string>() + "\"");
    if (result.contains("section") && !result["section"].is_null()) {
        std::string made = "section " + result["section"].get<std::string>();
        if (result.contains("as")) made += " as " + result["as"].get<std::string>();
        details.push_back(made);
    }
    for (const json& name : result["portsAdded"]) details.push_back("+port " + name.get<std::string>());
    for (const json& name : result["portsRemoved"]) details.push_back("-port " + name.get<std::string>());
    const int change = result["featureCountChange"].get<int>();
    if (change > 0) details.push_back("+" + std::to_string(change) + " feature" + (change > 1 ? "s" : ""));
    if (change < 0) details.push_back(std::to_string(change) + " feature" + (change < -1 ? "s" : ""));
    for (std::size_t i = 0; i < details.size(); ++i) line += (i == 0 ? "  " : ", ") + details[i];
    _Out << TextEscape::Of(line) << '\n';
    if (result.contains("report")) SupportReport::Print(result["report"], _Out);
}

void StepRunner::Fail(const StepDescription& step, const std::string& reason) const
{
    throw HostError(TextEscape::Of(_File + ": step " + std::to_string(step.index) + " (" + step.action + " on " +
                                   step.on + "): " + reason));
}
