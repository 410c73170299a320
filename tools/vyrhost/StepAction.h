// The actions a scenario's step can take, one struct per action holding its checked arguments.
// Each struct names its action, says what it works on and reads itself from the step's fields
// (StepFields); the runner executes each alternative of StepAction. An action added here is read
// and listed by the reader and must be executed by the runner, or the host does not compile.
//
// Element arguments are feature ids; an empty id stands for an empty handle (null in the file).
// Steps compare equal when every argument is the same, so that two readings of one file can be
// compared.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "StepFields.h"
#include "VYRTypes.h"

// What a step may work on.
enum class StepTarget {
    Reference,  // a reference only
    Product,    // a reference, an instance or an occurrence
};

struct MakeSupportStep {
    static constexpr const char* Name = "MakeSupport";
    static constexpr StepTarget On = StepTarget::Reference;
    std::string type;  // a knowledge type; empty: none given
    static MakeSupportStep Read(StepFields& fields) { return {fields.KnowledgeType("type")}; }
    bool operator==(const MakeSupportStep&) const = default;
};

struct MakeEquipmentStep {
    static constexpr const char* Name = "MakeEquipment";
    static constexpr StepTarget On = StepTarget::Reference;
    std::string type;
    static MakeEquipmentStep Read(StepFields& fields) { return {fields.KnowledgeType("type")}; }
    bool operator==(const MakeEquipmentStep&) const = default;
};

struct SetSubTypeStep {
    static constexpr const char* Name = "SetSubType";
    static constexpr StepTarget On = StepTarget::Product;
    std::string subType;
    static SetSubTypeStep Read(StepFields& fields) { return {fields.KeptText("subType", true)}; }
    bool operator==(const SetSubTypeStep&) const = default;
};

struct GetSubTypeStep {
    static constexpr const char* Name = "GetSubType";
    static constexpr StepTarget On = StepTarget::Product;
    std::optional<std::string> expectValue;
    static GetSubTypeStep Read(StepFields& fields) { return {fields.OptionalText("expectValue")}; }
    bool operator==(const GetSubTypeStep&) const = default;
};

struct AddAdvancedSectionStep {
    static constexpr const char* Name = "AddAdvancedSection";
    static constexpr StepTarget On = StepTarget::Reference;
    std::string entryPoint, entryPlane, outputPlane, basePlane;
    std::string as;  // empty: the new section is not named
    static AddAdvancedSectionStep Read(StepFields& fields)
    {
        AddAdvancedSectionStep step;
        step.entryPoint = fields.Element("entryPoint", true, "point");
        step.entryPlane = fields.Element("entryPlane", true, "plane");
        step.outputPlane = fields.Element("outputPlane", true, "plane");
        step.basePlane = fields.Element("basePlane", false, "plane");
        step.as = fields.NewSection("as");
        return step;
    }
    bool operator==(const AddAdvancedSectionStep&) const = default;
};

struct AddProfiledSectionStep {
    static constexpr const char* Name = "AddProfiledSection";
    static constexpr StepTarget On = StepTarget::Reference;
    std::string axisSystem;
    std::optional<double> depth, height, width;  // none: a parameter without value
    int shape = 0;
    int arrangement = 0;
    std::string as;
    static AddProfiledSectionStep Read(StepFields& fields)
    {
        AddProfiledSectionStep step;
        step.axisSystem = fields.Element("axisSystem", true, "axis-system");
        step.depth = fields.Length("depth");
        step.height = fields.Length("height");
        step.width = fields.Length("width");
        step.shape = fields.Integer("shape", {0, 1});
        step.arrangement = fields.Integer("arrangement", {0, 1});
        step.as = fields.NewSection("as");
        return step;
    }
    bool operator==(const AddProfiledSectionStep&) const = default;
};

struct RemoveSectionStep {
    static constexpr const char* Name = "RemoveSection";
    static constexpr StepTarget On = StepTarget::Reference;
    // Either a section an earlier step named (empty with bySection: an empty handle) or a port.
    bool bySection = true;
    std::string section;
    std::string port;
    static RemoveSectionStep Read(StepFields& fields)
    {
        RemoveSectionStep step;
        step.bySection =
            fields.OneOf("section", "port", "a removal names either \"section\" (an id given with \"as\") or \"port\"");
        if (step.bySection)
            step.section = fields.Section("section");
        else
            step.port = fields.Text("port", true);
        return step;
    }
    bool operator==(const RemoveSectionStep&) const = default;
};

struct AddSectionStep {
    static constexpr const char* Name = "AddSection";
    static constexpr StepTarget On = StepTarget::Product;
    std::string entryPoint, entryPlane, entryLine, basePlane;
    static AddSectionStep Read(StepFields& fields)
    {
        AddSectionStep step;
        step.entryPoint = fields.Element("entryPoint", true, "point");
        step.entryPlane = fields.Element("entryPlane", true, "plane");
        step.entryLine = fields.Element("entryLine", false, "line");
        step.basePlane = fields.Element("basePlane", false, "plane");
        return step;
    }
    bool operator==(const AddSectionStep&) const = default;
};

struct SetOutputPlaneStep {
    static constexpr const char* Name = "SetOutputPlane";
    static constexpr StepTarget On = StepTarget::Product;
    std::string plane;
    static SetOutputPlaneStep Read(StepFields& fields) { return {fields.Element("plane", true, "plane")}; }
    bool operator==(const SetOutputPlaneStep&) const = default;
};

struct ShowStep {
    static constexpr const char* Name = "show";
    static constexpr StepTarget On = StepTarget::Product;
    static ShowStep Read(StepFields&) { return {}; }
    bool operator==(const ShowStep&) const = default;
};

using StepAction =
    std::variant<MakeSupportStep, MakeEquipmentStep, SetSubTypeStep, GetSubTypeStep, AddAdvancedSectionStep,
                 AddProfiledSectionStep, RemoveSectionStep, AddSectionStep, SetOutputPlaneStep, ShowStep>;

// One checked step of a scenario.
struct StepDescription {
    int index = 0;  // from 1
    std::string action;
    std::string on;
    std::optional<HRESULT> expect;  // none: any success
    StepAction arguments;
    bool operator==(const StepDescription&) const = default;
};
