#include "StepRunner.h"

#include <algorithm>

#include "HostError.h"
#include "PortChange.h"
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

VYRBaseUnknown_var Length(const json& arguments, const char* field)
{
    if (!arguments.contains(field) || arguments[field].is_null()) return VYRBaseUnknown_var();
    return VYRModel::LengthParameter(field, arguments[field].get<double>());
}

std::string PortName(const VYRBaseUnknown_var& section)
{
    VYRIPLMPort_var port(section);
    if (!port) return std::string();
    VYRUnicodeString name;
    port->GetName(name);
    return name.Str();
}

}  // namespace

void StepRunner::Run(const std::vector<StepDescription>& steps)
{
    for (const StepDescription& step : steps) {
        const ObjectRegistry::Entry* target = _Registry.Find(step.on);
        VYRBaseUnknown_var reference = _Registry.Find(target->reference)->object;
        VYRBaseUnknown_var part = VYRModel::PartOf(reference);
        const std::vector<std::string> portsBefore = VYRModel::PortNames(reference);
        const int featuresBefore = part ? VYRModel::FeatureCount(part) : 0;

        json result;
        result["step"] = step.index;
        result["do"] = step.action;
        result["on"] = step.on;
        HRESULT status = S_OK;
        try {
            status = Execute(step, result);
        } catch (const VYRError& error) {
            result["raised"] = error.GetMessage();
            _Results.push_back(result);
            Fail(step, std::string("raised the platform error \"") + error.GetMessage() + "\" (" +
                           StatusName::Of(error.GetStatus()) + ")");
        }

        const std::vector<std::string> portsAfter = VYRModel::PortNames(reference);
        const int featuresAfter = part ? VYRModel::FeatureCount(part) : 0;
        result["status"] = StatusName::Of(status);
        result["expected"] = step.expect ? json(StatusName::Of(*step.expect)) : json(nullptr);
        const PortChange change = PortChange::Between(portsBefore, portsAfter);
        result["portsAdded"] = change.added;
        result["portsRemoved"] = change.removed;
        result["featureCountChange"] = featuresAfter - featuresBefore;
        const bool asExpected = step.expect ? status == *step.expect : SUCCEEDED(status);
        result["ok"] = asExpected && !result.contains("mismatch");
        _Results.push_back(result);
        Print(step, result);

        if (!asExpected) {
            Fail(step, "answered " + StatusName::Of(status) + ", expected " +
                           (step.expect ? StatusName::Of(*step.expect) : std::string("a success")));
        }
        if (result.contains("mismatch")) Fail(step, result["mismatch"].get<std::string>());
    }
}

HRESULT StepRunner::Execute(const StepDescription& step, json& result)
{
    const ObjectRegistry::Entry* target = _Registry.Find(step.on);
    const VYRBaseUnknown_var& object = target->object;
    VYRBaseUnknown_var reference = _Registry.Find(target->reference)->object;

    if (step.action == "MakeSupport" || step.action == "MakeEquipment") return Type(step, reference, result);
    if (step.action == "SetSubType" || step.action == "GetSubType") return SubType(step, object, result);
    if (step.action == "AddAdvancedSection") return AddAdvanced(step, reference, result);
    if (step.action == "AddProfiledSection") return AddProfiled(step, reference, result);
    if (step.action == "RemoveSection") return Remove(step, reference);
    if (step.action == "AddSection" || step.action == "SetOutputPlane") return Define(step, object);
    // show
    result["report"] = SupportReport::Collect(_Registry, step.on);
    return S_OK;
}

HRESULT StepRunner::Type(const StepDescription& step, const VYRBaseUnknown_var& reference, json& result)
{
    VYRIEnsFactory_var factory(reference);
    if (!factory) return E_NOINTERFACE;
    VYRBaseUnknown_var type;
    if (step.arguments.contains("type") && step.arguments["type"].is_string())
        type = VYRModel::Type(step.arguments["type"].get<std::string>().c_str());
    HRESULT status = step.action == "MakeSupport" ? factory->MakeSupport(type) : factory->MakeEquipment(type);
    result["discipline"] = VYRModel::GetString(reference, "V_discipline");
    return status;
}

// An equipment answers its subtype through VYRIEnsEquipment, a support through its definition.
HRESULT StepRunner::SubType(const StepDescription& step, const VYRBaseUnknown_var& object, json& result)
{
    VYRIEnsEquipment_var equipment(object);
    VYRIEnsSupportDefinition_var definition;
    if (!equipment) definition = object;
    if (!equipment && !definition) return E_NOINTERFACE;
    result["interface"] = equipment ? "VYRIEnsEquipment" : "VYRIEnsSupportDefinition";

    if (step.action == "SetSubType") {
        VYRUnicodeString subType(step.arguments["subType"].get<std::string>());
        result["subType"] = subType.Str();
        return equipment ? equipment->SetSubType(subType) : definition->SetSubType(subType);
    }
    VYRUnicodeString subType;
    HRESULT status = equipment ? equipment->GetSubType(subType) : definition->GetSubType(subType);
    result["subType"] = subType.Str();
    if (step.arguments.contains("expectValue") && step.arguments["expectValue"].get<std::string>() != subType.Str())
        result["mismatch"] = "read the subtype \"" + subType.Str() + "\", expected \"" +
                             step.arguments["expectValue"].get<std::string>() + "\"";
    return status;
}

HRESULT StepRunner::AddAdvanced(const StepDescription& step, const VYRBaseUnknown_var& reference, json& result)
{
    VYRIEscSupportManagement_var management(reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    HRESULT status = management->AddAdvancedSection(Element(step, "entryPoint"), Element(step, "entryPlane"),
                                                    Element(step, "outputPlane"), Element(step, "basePlane"), section);
    Record(step, section, result);
    return status;
}

HRESULT StepRunner::AddProfiled(const StepDescription& step, const VYRBaseUnknown_var& reference, json& result)
{
    VYRIEscSupportManagement_var management(reference);
    if (!management) return E_NOINTERFACE;
    const json& arguments = step.arguments;
    VYRBaseUnknown_var section;
    HRESULT status = management->AddProfiledSection(Element(step, "axisSystem"), Length(arguments, "depth"),
                                                    Length(arguments, "height"), Length(arguments, "width"), section,
                                                    arguments["shape"].get<int>(), arguments["arrangement"].get<int>());
    Record(step, section, result);
    return status;
}

HRESULT StepRunner::Remove(const StepDescription& step, const VYRBaseUnknown_var& reference)
{
    VYRIEscSupportManagement_var management(reference);
    if (!management) return E_NOINTERFACE;
    VYRBaseUnknown_var section;
    if (step.arguments.contains("section")) {
        const json& id = step.arguments["section"];
        const ObjectRegistry::Entry* made = id.is_string() ? _Registry.Find(id.get<std::string>()) : nullptr;
        if (made) section = made->object;  // a section that its step did not make stands for an empty handle
    } else {
        VYRIPLMPorts_var ports(reference);
        if (ports) ports->GetPortByName(VYRUnicodeString(step.arguments["port"].get<std::string>()), section);
    }
    return management->RemoveSection(section);
}

HRESULT StepRunner::Define(const StepDescription& step, const VYRBaseUnknown_var& object)
{
    VYRIEnsSupportDefinition_var definition(object);
    if (!definition) return E_NOINTERFACE;
    if (step.action == "SetOutputPlane") {
        VYRILinkableObject_var plane(Element(step, "plane"));
        return definition->SetOutputPlane(plane);
    }
    VYRILinkableObject_var point(Element(step, "entryPoint"));
    VYRILinkableObject_var plane(Element(step, "entryPlane"));
    VYRILinkableObject_var line(Element(step, "entryLine"));
    VYRILinkableObject_var base(Element(step, "basePlane"));
    return definition->AddSection(point, plane, line, base);
}

void StepRunner::Record(const StepDescription& step, const VYRBaseUnknown_var& section, json& result)
{
    result["section"] = section ? json(PortName(section)) : json(nullptr);
    if (!section || !step.arguments.contains("as")) return;
    const std::string id = step.arguments["as"].get<std::string>();
    _Registry.Add(id, ObjectRegistry::Kind::Section, section, _Registry.Find(step.on)->reference);
    result["as"] = id;
}

VYRBaseUnknown_var StepRunner::Element(const StepDescription& step, const char* field) const
{
    const json& arguments = step.arguments;
    if (!arguments.contains(field) || !arguments[field].is_string()) return VYRBaseUnknown_var();
    return _Registry.Find(arguments[field].get<std::string>())->object;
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
    throw HostError(_File + ": step " + std::to_string(step.index) + " (" + step.action + " on " + step.on + "): " + reason);
}
