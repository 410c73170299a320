// What the module reads of a support, asked through the platform's binding: the ports of its
// reference, its definition as VYRIEnsSupportDefinition reports it, and its sections as
// VYRIEscSupportReference counts and finds them. Gathered as plain values, given as JSON or printed
// as aligned tables straight from the values.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "TextTable.h"
#include "VYRIEnsSupportDefinition.h"

class SupportReport {
public:
    // A label, null (std::nullopt) where the module handed no element.
    using Label = std::optional<std::string>;

    struct Port {
        std::string name;
        std::string knowledgeType;
        Label target;
        Label targetKind;
        bool throughPLO = false;
    };
    struct DefinedSection {
        int number = 0;
        std::string type;
        std::string typeStatus;
        std::string elementsStatus;
        Label entryPoint, entryPlane, entryLine, basePlane;
    };
    struct Definition {
        int numberOfSections = 0;
        std::vector<DefinedSection> sections;
        Label outputPlane;
        int isSupportAlreadyDefined = 0;
        std::string isAValidSupport;
    };
    struct FoundSection {
        int number = 0;
        std::string status;
        Label port;
        std::optional<int> sectionNumber, hasBasePlane;  // advanced sections
        std::optional<int> shape, arrangement;           // profiled sections
        std::optional<double> height, width, depth;      // profiled sections
    };
    struct Sections {
        int advancedCount = 0;
        std::vector<FoundSection> advanced;
        int profiledCount = 0;
        std::vector<FoundSection> profiled;
    };
    struct Values {
        std::string object;
        Label reference;
        std::vector<Port> ports;
        std::optional<Definition> definition;
        std::optional<Sections> sections;
    };

    // The report of the product object registered under id (a reference, instance or occurrence).
    static Values Read(const ObjectRegistry& registry, const std::string& id);
    // The same, with the object's definition already bound (null when it offers none).
    static Values Read(const ObjectRegistry& registry, const std::string& id,
                       const VYRIEnsSupportDefinition_var& definition);
    static nlohmann::json Json(const Values& report);
    static nlohmann::json Collect(const ObjectRegistry& registry, const std::string& id)
    {
        return Json(Read(registry, id));
    }
    // The tables are printed through table, which keeps its room from one report to the next.
    static void Print(const Values& report, std::ostream& out, TextTable& table);

private:
    static std::vector<Port> PortsOf(const ObjectRegistry& registry, const VYRBaseUnknown_var& reference);
    static std::optional<Definition> DefinitionOf(const ObjectRegistry& registry,
                                                  const VYRIEnsSupportDefinition_var& definition);
    static std::optional<Sections> SectionsOf(const VYRBaseUnknown_var& reference);
};
