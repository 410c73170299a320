// The fields of one scenario step, read by type: each reader refuses a field that is missing,
// of another type, out of the range of what it sets, or naming something the file does not hold,
// with the line and the reason. Every field read is a field the step knows; Finish refuses the
// others.
#pragma once

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "StructureReader.h"

class StepFields {
public:
    // sections: the ids that earlier steps gave their new sections with "as"; grows with NewSection.
    StepFields(StructureReader& structure, const nlohmann::json& entry, const std::string& pointer,
               std::set<std::string>& sections);

    // A feature id; required ones must be present and may be null. Empty for null or absent.
    std::string Element(const char* field, bool required);
    std::string Text(const char* field, bool required);
    std::optional<std::string> OptionalText(const char* field);
    // A knowledge type of the platform or of the file; empty when absent.
    std::string KnowledgeType(const char* field);
    // A length in metres, or null for a parameter without value; required.
    std::optional<double> Length(const char* field);
    // A whole number within the range of the int it sets; required.
    int Integer(const char* field);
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
    const nlohmann::json* Field(const char* field);

    StructureReader& _Structure;
    const nlohmann::json& _Entry;
    std::string _Pointer;
    std::set<std::string>& _Sections;
    std::set<std::string> _Known;
};
