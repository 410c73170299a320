// What the module reads of a support, asked through the platform's binding: the ports of its
// reference, its definition as VYRIEnsSupportDefinition reports it, and its sections as
// VYRIEscSupportReference counts and finds them. Collected as JSON, printed as aligned tables.
#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"

class SupportReport {
public:
    // The report of the product object registered under id (a reference, instance or occurrence).
    static nlohmann::json Collect(const ObjectRegistry& registry, const std::string& id);
    static void Print(const nlohmann::json& report, std::ostream& out);

private:
    static nlohmann::json Ports(const ObjectRegistry& registry, const VYRBaseUnknown_var& reference);
    static nlohmann::json Definition(const ObjectRegistry& registry, const VYRBaseUnknown_var& object);
    static nlohmann::json Sections(const VYRBaseUnknown_var& reference);
};
