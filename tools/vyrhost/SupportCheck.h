// Why a support is or is not valid: the module's own judgement (IsAValidSupport of its
// VYRIEnsSupportDefinition, the sections it counts, the numbers its section behaviours read) set
// against the reference's port listing. Each reason names the ports involved:
//   incomplete-section  a section the module counts lacks its entry point, its entry plane, or
//                       both its entry line and its base plane
//   no-section          the module counts no section, or a publication names a section it does
//                       not count
//   points-to-nothing   a publication whose port points to no geometric element
//   wrong-kind          a publication whose port points to an element of another kind
//   unreadable-number   a section port whose number the module's section behaviour cannot read
//   no-output-plane     no output plane publication
//   not-a-support       the object offers no VYRIEnsSupportDefinition
//   not-judged-valid    the module refuses the support for a reason none of the above explains
// A support is valid when the module answers S_OK and nothing above is found. It changes nothing.
// The verdict is a plain value, printed straight from it and given as JSON where a document
// lists it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "VYRIEnsSupportDefinition.h"

class SupportCheck {
public:
    struct Reason {
        const char* kind = "";  // one of the kinds above
        int section = 0;        // the section it concerns; 0 for none (null in JSON)
        std::vector<std::string> ports;
        std::string message;
    };
    struct Verdict {
        std::string support;
        std::optional<std::string> isAValidSupport;  // none when the object offers no definition
        std::optional<int> numberOfSections;         // likewise
        bool valid = false;
        std::vector<Reason> reasons;
    };

    // The verdict on the reference registered under id, whose definition is already bound (null
    // when the object offers none).
    static Verdict Judge(const ObjectRegistry& registry, const std::string& id,
                         const VYRIEnsSupportDefinition_var& definition);
    // {support, isAValidSupport, numberOfSections, valid, reasons: [{kind, section, ports, message}]}.
    static nlohmann::json Json(const Verdict& verdict);
    // The verdict as JSON, for callers that want it so; the first binds the definition itself.
    static nlohmann::json Collect(const ObjectRegistry& registry, const std::string& id);
    static nlohmann::json Collect(const ObjectRegistry& registry, const std::string& id,
                                  const VYRIEnsSupportDefinition_var& definition);
    // The headline, then each reason on a line of its own.
    static void Print(const Verdict& verdict, std::ostream& out);
    // The verdict on one line: "Tray: valid (IsAValidSupport S_OK, 2 sections)", the reasons of a
    // support that is not valid after a colon, separated by semicolons.
    static std::string Summary(const Verdict& verdict);
};
