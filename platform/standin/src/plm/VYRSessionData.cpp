/*
 * Keeps a session's objects alive and finds them again by type name or by published element. Only
 * the kept list owns references; the type map and the publication index hold plain pointers, so a
 * port must be taken out with RemovePublication before it goes. The constructor adds the platform
 * types, which makes them the first objects kept and the last let go.
 */
#include "VYRSessionData.h"

#include <algorithm>

#include "VYRMemRef.h"
#include "VYRMemType.h"
#include "VYRSession.h"

namespace {

const char* const EquipmentsAndSystems = "PLMEquipmentsAndSystemsDictionary";

}  // namespace

VYRSessionData::VYRSessionData() : _UpdateHandsBackObject(false) { AddPlatformTypes(); }

VYRSessionData::~VYRSessionData()
{
    // Both indexes are emptied before the objects they point to are released, so a
    // RemovePublication made while those objects go finds nothing to touch. AddType keeps a parent
    // before its child, so releasing from the back lets the child go first.
    _Publications.clear();
    _Types.clear();
    while (!_Kept.empty()) _Kept.pop_back();
}

VYRSessionData* VYRSessionData::Current()
{
    VYRSession* session = VYRSession::Current();
    return session ? session->Data() : nullptr;
}

void VYRSessionData::Keep(VYRBaseUnknown* object)
{
    if (object) _Kept.emplace_back(object);
}

// The types the platform itself defines. Equipments and Systems types derive from the core types
// of their package; the electrical dictionary has its own part type.
void VYRSessionData::AddPlatformTypes()
{
    AddType("PLMCoreReference", "", "PLMCORE", true);
    AddType("PLMPort", "", "PLMCORE", true);
    AddType("RZMPort", "PLMPort", EquipmentsAndSystems, true);
    AddType("SectionRoutingPort", "RZMPort", EquipmentsAndSystems, true);
    AddType("SharedEquipmentPart", "PLMCoreReference", EquipmentsAndSystems, true);
    AddType("SharedSupportPart", "PLMCoreReference", EquipmentsAndSystems, true);
    AddType("PLMEnsRefEquipment", "PLMCoreReference", EquipmentsAndSystems, true);
    AddType("PLMEnsRefSupport", "PLMCoreReference", EquipmentsAndSystems, true);
    AddType("ElectricalPhysicalPart", "PLMCoreReference", "PLMElectricalDictionary", true);
}

VYRMemType* VYRSessionData::AddType(const std::string& name, const std::string& parent, const std::string& package,
                                    bool platformDefined)
{
    if (name.empty()) return nullptr;
    // A known name returns before the parent and package are looked at, so a second call changes
    // neither.
    if (VYRMemType* known = FindType(name)) return known;
    // A parent not known yet is added first, as a root type of the same package.
    VYRMemType* parentType = nullptr;
    if (!parent.empty()) {
        parentType = FindType(parent);
        // The empty parent name ends the recursion after one level.
        if (!parentType) parentType = AddType(parent, "", package, platformDefined);
        if (!parentType) return nullptr;
    }
    // With an empty package, a child of PLMPort takes "PLMCORE".
    std::string definedIn = package.empty() && parentType ? parentType->Package() : package;
    VYRMemRef<VYRMemType> type =
        VYRMemRef<VYRMemType>::Adopt(new VYRMemType(name, parentType, definedIn, platformDefined));
    if (!type) return nullptr;
    // The session's reference outlives the local one, which is dropped on return; that is what
    // lets the map and the caller hold a plain pointer.
    Keep(static_cast<VYRMemObject*>(type.Get()));
    _Types[name] = type.Get();
    return type.Get();
}

VYRMemType* VYRSessionData::FindType(const std::string& name) const
{
    auto found = _Types.find(name);
    return found == _Types.end() ? nullptr : found->second;
}

void VYRSessionData::AddPublication(const void* element, VYRMemPort* port)
{
    if (!element || !port) return;
    // A new element gets its entry here with First null, and the port fills it at once, so no
    // entry stays without a first publisher. Ports are not compared: one added twice is held
    // twice, and each removal takes out one.
    VYRPublishers& publishers = _Publications[element];
    if (!publishers.First) {
        publishers.First = port;
        return;
    }
    if (!publishers.Further) publishers.Further = std::make_unique<std::vector<VYRMemPort*>>();
    publishers.Further->push_back(port);
}

void VYRSessionData::RemovePublication(const void* element, VYRMemPort* port)
{
    auto found = _Publications.find(element);
    if (found == _Publications.end()) return;
    VYRPublishers& publishers = found->second;
    std::vector<VYRMemPort*>* further = publishers.Further.get();
    if (publishers.First == port) {
        // The next in publication order becomes the first.
        publishers.First = nullptr;
        // With A first and B, C further, removing A leaves B first and C further.
        if (further && !further->empty()) {
            publishers.First = further->front();
            further->erase(further->begin());
        }
    } else if (further) {
        auto position = std::find(further->begin(), further->end(), port);
        if (position != further->end()) further->erase(position);
    }
    // First is null here only when no further port was left to move up, so the entry goes with its
    // last publisher.
    if (!publishers.First) _Publications.erase(found);
}

VYRMemPort* VYRSessionData::FirstPublisher(const void* element) const
{
    auto found = _Publications.find(element);
    return found == _Publications.end() ? nullptr : found->second.First;
}
