// The data of the current session. The session keeps every object it is given alive until it is
// destroyed, then lets them go in reverse order of keeping.
// It also holds the session's knowledge-type tree (the platform's own types and those a caller
// adds), the index of published elements, and the settings of the builders.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"

class VYRMemPort;
class VYRMemType;

class VYRSessionData {
public:
    VYRSessionData();
    ~VYRSessionData();
    VYRSessionData(const VYRSessionData&) = delete;
    VYRSessionData& operator=(const VYRSessionData&) = delete;

    // The data of the current session, or null when there is none.
    static VYRSessionData* Current();

    // Keeps the object alive until the session ends.
    void Keep(VYRBaseUnknown* object);

    // Knowledge types. A type added without a package takes its parent's; an unknown parent is
    // added with it, as a root type. Adding a name already known answers the existing type. Null
    // for an empty name or when an allocation fails.
    VYRMemType* AddType(const std::string& name, const std::string& parent, const std::string& package,
                        bool platformDefined);
    VYRMemType* FindType(const std::string& name) const;

    // Published elements, by identity (VYRMemIdentity::Of): the ports that point to each one,
    // directly or through a PLO, in the order they were published.
    void AddPublication(const void* element, VYRMemPort* port);
    void RemovePublication(const void* element, VYRMemPort* port);
    // The first port publishing the element, or null.
    VYRMemPort* FirstPublisher(const void* element) const;

    bool UpdateHandsBackObject() const { return _UpdateHandsBackObject; }
    void SetUpdateHandsBackObject(bool giveObject) { _UpdateHandsBackObject = giveObject; }

private:
    void AddPlatformTypes();

    // A deque: growing never moves the millions of handles a large session keeps.
    std::deque<VYRBaseUnknown_var> _Kept;
    std::unordered_map<std::string, VYRMemType*> _Types;
    // Most elements have one publisher: it is kept in the entry, any further ones beside it.
    struct VYRPublishers {
        VYRMemPort* First = nullptr;
        std::unique_ptr<std::vector<VYRMemPort*>> Further;
    };
    std::unordered_map<const void*, VYRPublishers> _Publications;
    bool _UpdateHandsBackObject;
};
