#include "VYRAudit.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

namespace {

// Tracked objects and the class name given when tracking (null: read it when reporting). Models
// of millions of objects pass through it, so it is a hash table holding no strings.
std::unordered_map<VYRBaseUnknown*, const char*>& Tracked()
{
    static auto* tracked = new std::unordered_map<VYRBaseUnknown*, const char*>();
    return *tracked;
}

std::string Demangled(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !readable) return mangled;
    std::string name(readable);
    std::free(readable);
    return name;
}

std::string ClassOf(VYRBaseUnknown* object, const char* given)
{
    if (given && *given) return given;
    return Demangled(typeid(*object).name());
}

}  // namespace

void VYRAudit::Track(VYRBaseUnknown* object, const char* className)
{
    if (!object) return;
    Tracked()[object] = className;
}

void VYRAudit::Untrack(VYRBaseUnknown* object) { Tracked().erase(object); }

int VYRAudit::LiveCount() { return static_cast<int>(Tracked().size()); }

std::map<std::string, int> VYRAudit::LiveByClass()
{
    std::map<std::string, int> byClass;
    for (const auto& [object, given] : Tracked()) ++byClass[ClassOf(object, given)];
    return byClass;
}

int VYRAudit::LiveCount(const char* className)
{
    if (!className) return 0;
    std::map<std::string, int> byClass = LiveByClass();
    auto found = byClass.find(className);
    return found == byClass.end() ? 0 : found->second;
}

// An object may be handed in through any of its interfaces; its count is the one of the tracked
// base that shares its complete object.
int VYRAudit::RefCount(VYRBaseUnknown* object)
{
    if (!object) return 0;
    auto& tracked = Tracked();
    if (tracked.count(object)) return static_cast<int>(object->GetRefCount());
    const void* complete = dynamic_cast<const void*>(object);
    for (const auto& entry : tracked)
        if (dynamic_cast<const void*>(entry.first) == complete) return static_cast<int>(entry.first->GetRefCount());
    return static_cast<int>(object->GetRefCount());
}

std::string VYRAudit::Report()
{
    std::ostringstream report;
    for (const auto& [name, count] : LiveByClass()) report << name << " " << count << "\n";
    return report.str();
}
