/*
 * Keeps count of the live objects of each class in one table shared by the whole process. Track
 * gives an object a class index, stored on the object itself, and raises the counts; SettleClass
 * moves it to the class of its final type, and Forget lowers the counts again. The reporting
 * functions read the same table, while RefCount looks at the object alone.
 */
#include "VYRAudit.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "VYRAssert.h"
#include "VYRMemObject.h"
#include "VYRObject.h"

namespace {

struct VYRAuditClass {
    std::string Name;
    int Live = 0;
};

// The classes met so far (a few dozen in a whole process), their live counts, and how to find a
// class by name and by type. Class 0 stands for "not counted".
struct VYRAuditTable {
    // Slot 0 is filled from the start, so real classes begin at index 1 and a zero index on an
    // object can mean that it is not counted.
    std::vector<VYRAuditClass> Classes{VYRAuditClass()};
    std::unordered_map<std::string, unsigned int> ByName;
    // Keyed by the address of the type information. Should one type appear at two addresses, both
    // still lead to one class, because ClassOfType goes through the name.
    std::unordered_map<const std::type_info*, unsigned int> ByType;
    int Live = 0;
    bool Counting = true;
};

VYRAuditTable& Table()
{
    // Allocated once and never deleted, so objects destroyed while the process is shutting down
    // can still be taken out of the count.
    static auto* table = new VYRAuditTable();
    return *table;
}

std::string Demangled(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !readable) return mangled;
    std::string name(readable);
    // The demangler allocates its answer with malloc, so it is released with free, after the text
    // has been copied.
    std::free(readable);
    return name;
}

unsigned int ClassNamed(const std::string& name)
{
    VYRAuditTable& table = Table();
    auto found = table.ByName.find(name);
    if (found != table.ByName.end()) return found->second;
    // The size before the push is the new index: with only slot 0 present, the first class gets 1.
    const auto index = static_cast<unsigned int>(table.Classes.size());
    table.Classes.push_back({name, 0});
    table.ByName.emplace(name, index);
    return index;
}

unsigned int ClassOfType(const std::type_info& type)
{
    VYRAuditTable& table = Table();
    auto found = table.ByType.find(&type);
    if (found != table.ByType.end()) return found->second;
    return table.ByType.emplace(&type, ClassNamed(Demangled(type.name()))).first->second;
}

}  // namespace

void VYRAudit::Track(VYRBaseUnknown* object, const char* className)
{
    // An object that already has a class is left alone, so tracking it twice counts it once.
    if (!object || VYRBaseUnknownAccess::AuditClass(object) || !Table().Counting) return;
    // Without a given name the class comes from typeid, which during construction sees only the
    // class whose constructor is running. Such an index is therefore marked provisional below, and
    // SettleClass can correct it later.
    const unsigned int index = className && *className ? ClassNamed(className) : ClassOfType(typeid(*object));
    VYRAuditTable& table = Table();
    ++table.Classes[index].Live;
    ++table.Live;
    VYRBaseUnknownAccess::SetAudit(object, static_cast<unsigned short>(index), !(className && *className));
}

void VYRAudit::Forget(VYRBaseUnknown* object)
{
    VYRAuditTable& table = Table();
    // The object must be counted. An uncounted one would land on slot 0, whose count is not above
    // zero, and trip the assertion.
    VYRAuditClass& counted = table.Classes[VYRBaseUnknownAccess::AuditClass(object)];
    VYR_ASSERT(counted.Live > 0 && table.Live > 0, "an object left the audit more often than it came in");
    --counted.Live;
    --table.Live;
    VYRBaseUnknownAccess::SetAudit(object, 0, false);
}

void VYRAudit::SettleClass(VYRBaseUnknown* object)
{
    VYRAuditTable& table = Table();
    // By now typeid must give the complete type. One count moves from the old class to this one
    // and the total stays the same; if both are the same class, the two steps cancel out.
    const unsigned int settled = ClassOfType(typeid(*object));
    --table.Classes[VYRBaseUnknownAccess::AuditClass(object)].Live;
    ++table.Classes[settled].Live;
    VYRBaseUnknownAccess::SetAudit(object, static_cast<unsigned short>(settled), false);
}

// Switching counting off only stops new objects from being tracked; those already counted are
// still taken out when they go.
void VYRAudit::SetCounting(bool counting) { Table().Counting = counting; }

int VYRAudit::LiveCount() { return Table().Live; }

std::map<std::string, int> VYRAudit::LiveByClass()
{
    std::map<std::string, int> byClass;
    // Classes with no live object are left out, slot 0 with them. The map orders the rest by name,
    // which gives Report its order.
    for (const VYRAuditClass& counted : Table().Classes)
        if (counted.Live > 0) byClass[counted.Name] += counted.Live;
    return byClass;
}

int VYRAudit::LiveCount(const char* className)
{
    if (!className) return 0;
    const VYRAuditTable& table = Table();
    auto found = table.ByName.find(className);
    return found == table.ByName.end() ? 0 : table.Classes[found->second].Live;
}

// An object may be handed in through any of its interfaces; its count is the one of the counted
// base of its complete object.
int VYRAudit::RefCount(VYRBaseUnknown* object)
{
    if (!object) return 0;
    if (VYRBaseUnknownAccess::AuditClass(object)) return static_cast<int>(VYRBaseUnknownAccess::RefCount(object));
    if (VYRMemObject* platformObject = dynamic_cast<VYRMemObject*>(object))
        return static_cast<int>(VYRBaseUnknownAccess::RefCount(static_cast<VYRBaseUnknown*>(platformObject)));
    // Each cast to the counted base starts from the complete object's own platform or typed part,
    // since the base reached through an interface can be a different one with its own count.
    if (VYRObject* typedObject = dynamic_cast<VYRObject*>(object))
        return static_cast<int>(VYRBaseUnknownAccess::RefCount(static_cast<VYRBaseUnknown*>(typedObject)));
    return static_cast<int>(VYRBaseUnknownAccess::RefCount(object));
}

std::string VYRAudit::Report()
{
    std::ostringstream report;
    for (const auto& [name, count] : LiveByClass()) report << name << " " << count << "\n";
    return report.str();
}
