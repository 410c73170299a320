// The fields of one scenario step, read by type: each reader refuses a field that is missing,
// of another type, out of the range of what it sets, or naming something the file does not hold,
// with the line and the reason. Every field read is a field the step knows; Finish refuses the
// others.
//
// Values the module is known to refuse (a feature of another kind than the argument asks for, a
// shape or an arrangement other than 0 and 1, a length without value) are refused as well, with
// what the argument takes, unless the step expects a failure: then the file tests the module's own
// refusal, and the value is passed on as it is.
//
// Made over a list of rules instead of a step, the readers refuse nothing and write down what each
// field takes (its kind, whether it is required, its allowed values): the table of the scenario's
// steps, and the names a step of that action knows, are made from the same readers that check it.
//
// Made over a step gathered from the parser's events (StepEvents), the readers check it as they
// check a step of the parsed document, but quietly: where they would refuse, they throw Stopped,
// naming no reason, and the file is read again whole, which refuses with the line and the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StepEvents.h"
#include "StructureReader.h"

// What one field of a step takes.
struct FieldRule {
    std::string field;
    std::string kind;     // "feature id", "text", "length", "whole number", ...
    std::string need;     // "required", "optional", or how it goes with another field
    std::string allowed;  // in words
};

class StepFields {
public:
    // Where the quiet reading of a step stops: the whole reading would refuse it.
    struct Stopped {};

    // index: the step's, from 1. sections: the ids that earlier steps gave their new sections with
    // "as"; grows with NewSection.
    StepFields(StructureReader& structure, const nlohmann::json& entry, int index, std::set<std::string>& sections);
    // Reads the step's fields as the parser's events gave them, quietly.
    StepFields(StructureReader& structure, std::span<const StepEvents::Field> given, std::set<std::string>& sections);
    // Reads nothing: writes down the rule of each field the readers are asked for.
    explicit StepFields(std::vector<FieldRule>& rules);

    // The step expects a failure, so values the module refuses are passed on.
    void ExpectsFailure(bool lenient) { _Lenient = lenient; }
    // Whether the step holds the field (null or not).
    bool Has(const char* field) const;
    // Refuses a field that is not among the allowed, naming the nearest.
    void OnlyFields(const std::set<std::string>& allowed) const;

    // A feature id of that kind ("point", "plane", "line", "axis-system"); required ones must be
    // present and may be null. Empty for null or absent.
    std::string Element(const char* field, bool required, const char* kind);
    std::string Text(const char* field, bool required);
    std::optional<std::string> OptionalText(const char* field);
    // A text the model keeps (a subtype): as Text, and refused when it holds a null character.
    std::string KeptText(const char* field, bool required);
    // A knowledge type of the platform or of the file; empty when absent.
    std::string KnowledgeType(const char* field);
    // A length in metres, or null for a parameter without value; required.
    std::optional<double> Length(const char* field);
    // A whole number within the range of the int it sets, one of the allowed; required.
    int Integer(const char* field, const std::vector<int>& allowed);
    // An id for the section the step makes; unique in the file. Empty when absent.
    std::string NewSection(const char* field);
    // A section made by an earlier step; empty for null.
    std::string Section(const char* field);
    // Whether the step holds `first`; refuses a step that holds both fields or neither.
    bool OneOf(const char* first, const char* second, const std::string& reason);

    // Refuses every field that no reader asked for.
    void Finish() const;
    [[noreturn]] void Refuse(const char* field, const std::string& reason) const;

private:
    using Value = StepEvents::Value;

    // The field's value; null when the step does not hold it. Marks the field as one the step knows.
    const Value* Field(const char* field);
    void Known(const char* field);
    // Where the field stands among the given ones; -1 for none.
    int Given(const char* field) const;
    void Describe(const char* field, const std::string& kind, const std::string& need, const std::string& allowed);
    // Refuses a value the module refuses, unless the step expects a failure.
    void RefuseUnlessLenient(const char* field, const std::string& reason) const;
    // Refuses a text holding a null character (stops, read quietly).
    void NoNull(const char* field, const std::string& text) const;

    StructureReader* _Structure = nullptr;
    const nlohmann::json* _Entry = nullptr;  // set: reading the parsed document
    std::string _Pointer;
    std::set<std::string> _Known;
    Value _Member;                              // the value Field gave last, from the parsed document
    std::span<const StepEvents::Field> _Given;  // reading quietly: the step's fields
    std::uint32_t _Read = 0;                    // reading quietly: the given fields asked for, one bit each
    std::set<std::string>* _Sections = nullptr;
    bool _Lenient = false;
    std::vector<FieldRule>* _Rules = nullptr;  // set: describing, not reading
};
