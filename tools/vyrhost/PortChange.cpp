/*
 * Compares two listings of port names by running the same one-way difference in both directions.
 */
#include "PortChange.h"

#include <string_view>
#include <unordered_set>

namespace {

std::vector<std::string> NotIn(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    const std::unordered_set<std::string_view> present(in.begin(), in.end());
    std::vector<std::string> missing;
    // A name repeated in from is reported as often as it stands there.
    for (const std::string& name : from)
        if (!present.count(name)) missing.push_back(name);
    return missing;
}

}  // namespace

PortChange PortChange::Between(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    return PortChange{NotIn(after, before), NotIn(before, after)};
}
