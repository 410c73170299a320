#include "VYRBinding.h"
#include "VYRConveniences.h"

#include "VYRAudit.h"
#include "VYRBaseUnknown_var.h"
#include "VYRFaultGate.h"
#include "VYRRegistry.h"

#include <unordered_map>
#include <utility>

namespace {

// The object whose implementation is being constructed on this thread.
thread_local VYRBaseUnknown* t_Pending = nullptr;

// Sets the pending identity for the time of one construction and restores the previous one on
// every path, a constructor that raises included.
class VYRPendingScope {
public:
    explicit VYRPendingScope(VYRBaseUnknown* identity) : _Previous(t_Pending) { t_Pending = identity; }
    ~VYRPendingScope() { t_Pending = _Previous; }
    VYRPendingScope(const VYRPendingScope&) = delete;
    VYRPendingScope& operator=(const VYRPendingScope&) = delete;

private:
    VYRBaseUnknown* _Previous;
};

typedef std::pair<const VYRBaseUnknown*, const VYRMetaClass*> VYRBindingKey;

struct VYRBindingKeyHash {
    std::size_t operator()(const VYRBindingKey& key) const
    {
        return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    }
};

// What a bound implementation is bound to: its object (one reference held) and, once it is in the
// cache, its implementation class.
struct VYRBoundRecord {
    VYRBaseUnknown* Identity = nullptr;
    const VYRMetaClass* Implementation = nullptr;
};

// Live bound implementations. The cache holds no reference on them: an implementation leaves it
// when it is destroyed.
struct VYRBindingCache {
    std::unordered_map<VYRBindingKey, VYRBaseUnknown*, VYRBindingKeyHash> ByKey;
    std::unordered_map<const VYRBaseUnknown*, VYRBoundRecord> ByImplementation;

    VYRBaseUnknown* Live(const VYRBaseUnknown* identity, const VYRMetaClass* implementation) const
    {
        auto live = ByKey.find(VYRBindingKey(identity, implementation));
        return live == ByKey.end() ? nullptr : live->second;
    }
};

VYRBindingCache& Cache()
{
    static VYRBindingCache* cache = new VYRBindingCache();
    return *cache;
}

HRESULT QueryFor(VYRBaseUnknown* object, const IID& iid, void** ppv)
{
    *ppv = nullptr;
    HRESULT status = object->QueryInterface(iid, ppv);
    if (FAILED(status) || !*ppv) {
        *ppv = nullptr;
        return FAILED(status) ? status : E_NOINTERFACE;
    }
    return status;
}

}  // namespace

bool VYRBinding::TakePending(const VYRBaseUnknown* implementation)
{
    VYRBaseUnknown* identity = t_Pending;
    if (!identity) return false;
    t_Pending = nullptr;
    Cache().ByImplementation[implementation].Identity = identity;
    identity->AddRef();
    return true;
}

VYRBaseUnknown* VYRBinding::BoundObjectOf(const VYRBaseUnknown* implementation)
{
    const VYRBindingCache& cache = Cache();
    auto found = cache.ByImplementation.find(implementation);
    return found == cache.ByImplementation.end() ? nullptr : found->second.Identity;
}

void VYRBinding::Forget(const VYRBaseUnknown* implementation)
{
    VYRBindingCache& cache = Cache();
    auto found = cache.ByImplementation.find(implementation);
    if (found == cache.ByImplementation.end()) return;
    const VYRBoundRecord record = found->second;
    cache.ByImplementation.erase(found);
    if (record.Implementation) {
        auto cached = cache.ByKey.find(VYRBindingKey(record.Identity, record.Implementation));
        if (cached != cache.ByKey.end() && cached->second == implementation) cache.ByKey.erase(cached);
    }
    if (record.Identity) record.Identity->Release();
}

VYRBaseUnknown* VYRBinding::IdentityOf(VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    VYRFaultGate::Suspension quiet;
    void* identity = nullptr;
    if (FAILED(object->QueryInterface(CLSID_VYRBaseUnknown, &identity))) return nullptr;
    return static_cast<VYRBaseUnknown*>(identity);
}

HRESULT VYRBinding::Bind(VYRBaseUnknown* identity, const char* lateType, const IID& iid, void** ppv)
{
    *ppv = nullptr;
    VYRRegistry& registry = VYRRegistry::Get();

    // An implementation of a matching entry that is alive on the object answers at once: it was
    // bound when its precondition held, and it is re-used for as long as it lives.
    VYRBindingCache& cache = Cache();
    const std::vector<std::size_t>& ofInterface = registry.EntriesOf(iid);
    for (std::size_t position : ofInterface) {
        const VYRRegistry::Entry& entry = registry.Entries[position];
        VYRBaseUnknown* live = cache.Live(identity, entry.Implementation);
        if (live && VYRMetaClassAccess::Extends(entry.Implementation, lateType)) return QueryFor(live, iid, ppv);
    }

    // A precondition or a constructor is module code and may query further objects, which may
    // register nothing but could still reach the table: work on a copy of the candidates.
    std::vector<VYRRegistry::Entry> candidates;
    for (std::size_t position : ofInterface) {
        const VYRRegistry::Entry& entry = registry.Entries[position];
        if (!VYRMetaClassAccess::Extends(entry.Implementation, lateType)) continue;
        candidates.push_back(entry);
    }
    for (const VYRRegistry::Entry& entry : candidates) {
        auto precondition = registry.Preconditions.find(entry.Implementation->IsA());
        if (precondition != registry.Preconditions.end() && precondition->second.Function(identity) != 1) continue;
        VYRBaseUnknown* bound = entry.Creation(identity, nullptr);
        if (!bound) return E_NOINTERFACE;
        *ppv = bound;
        return S_OK;
    }
    return E_NOINTERFACE;
}

VYRBaseUnknown* VYRBinding::CreateBOA(VYRBaseUnknown* object, VYRMetaClass* implementation, const IID& iid,
                                      VYRConstructorFunction constructor)
{
    if (!implementation || !constructor) return nullptr;

    VYRBaseUnknown_var identity;
    if (object) {
        VYRBaseUnknown* raw = IdentityOf(object);
        if (!raw) return nullptr;
        identity = raw;
        raw->Release();
    }

    VYRBindingCache& cache = Cache();
    VYRBindingKey key(identity.Ptr(), implementation);
    if (identity) {
        if (VYRBaseUnknown* live = cache.Live(identity.Ptr(), implementation)) {
            void* answer = nullptr;
            QueryFor(live, iid, &answer);
            return static_cast<VYRBaseUnknown*>(answer);
        }
    }

    VYRBaseUnknown* created = nullptr;
    {
        VYRPendingScope pending(identity.Ptr());
        created = constructor();
    }
    if (!created) return nullptr;

    // The construction reference is released on every path, leaving only what the query gave.
    VYRBaseUnknown_var held(created);
    created->Release();
    VYRAudit::Track(created);
    if (identity) {
        auto bound = cache.ByImplementation.find(created);
        if (bound != cache.ByImplementation.end()) {
            cache.ByKey[key] = created;
            bound->second.Implementation = implementation;
        }
    }
    void* answer = nullptr;
    QueryFor(created, iid, &answer);
    return static_cast<VYRBaseUnknown*>(answer);
}

VYRBaseUnknown* ToCreateBOA(VYRBaseUnknown* object, VYRBaseUnknown* /*context*/, VYRMetaClass* implementation,
                            const IID& iid, VYRConstructorFunction constructor)
{
    return VYRBinding::CreateBOA(object, implementation, iid, constructor);
}
