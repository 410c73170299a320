/*
 * Looks up attributes by name and moves their values to and from parameters and text. Values are
 * copied both ways, so changing a parameter got from Read leaves the attribute alone until Write
 * is called.
 */
#include "VYRMemAttributes.h"

#include "VYRICkeParm.h"
#include "VYRMemIdentity.h"
#include "VYRMemParm.h"

const VYRMemValueData* VYRMemAttributes::Find(const std::string& name) const
{
    // No table exists until the first Put, so an object without attributes answers null here.
    if (!_Values) return nullptr;
    auto found = _Values->find(name);
    return found == _Values->end() ? nullptr : &found->second;
}

VYRMemValueData* VYRMemAttributes::Find(const std::string& name)
{
    if (!_Values) return nullptr;
    auto found = _Values->find(name);
    return found == _Values->end() ? nullptr : &found->second;
}

HRESULT VYRMemAttributes::Read(const std::string& name, VYRICkeParm_var& parameter) const
{
    parameter = nullptr;
    const VYRMemValueData* value = Find(name);
    if (!value) return E_FAIL;
    VYRMemRef<VYRMemParm> copy = VYRMemParm::Make(name, *value);
    if (!copy) return E_OUTOFMEMORY;
    parameter = copy->AsInterface();
    return S_OK;
}

HRESULT VYRMemAttributes::Write(const std::string& name, const VYRICkeParm_var& parameter)
{
    VYRMemValueData* value = Find(name);
    if (!value) return E_FAIL;
    VYRMemParm* given = VYRMemIdentity::As<VYRMemParm>(parameter.Ptr());
    if (!given || !given->Value().HasValue()) return E_INVALIDARG;
    // The conversion runs on a copy, which keeps the attribute's kind and leaves the stored value
    // intact if SetFrom fails.
    VYRMemValueData converted = *value;
    if (!converted.SetFrom(given->Value())) return E_INVALIDARG;
    *value = converted;
    return S_OK;
}

HRESULT VYRMemAttributes::WriteText(const std::string& name, const std::string& text)
{
    VYRMemValueData* value = Find(name);
    // Unlike Write, a missing attribute is created here, as text; an existing one keeps its kind,
    // and text that does not convert to it is refused.
    if (!value) {
        Put(name, VYRMemValueData::OfString(text));
        return S_OK;
    }
    VYRMemValueData converted = *value;
    if (!converted.SetFromString(text)) return E_INVALIDARG;
    *value = converted;
    return S_OK;
}
