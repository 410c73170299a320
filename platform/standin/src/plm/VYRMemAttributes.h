// The attributes an object carries, by name, each with its kind and its value or none, and their
// reading and writing as knowledge parameters.
#pragma once

#include <map>
#include <string>

#include "VYRPlatformTypes.h"
#include "VYRMemValueData.h"

class VYRMemAttributes {
public:
    // Adds the attribute, or replaces what it holds, kind included.
    void Put(const std::string& name, const VYRMemValueData& value) { _Values[name] = value; }
    void Remove(const std::string& name) { _Values.erase(name); }
    bool Carries(const std::string& name) const { return _Values.count(name) != 0; }
    // Null when the object does not carry it.
    const VYRMemValueData* Find(const std::string& name) const;
    VYRMemValueData* Find(const std::string& name);

    // A new parameter holding a copy of the attribute's value (or none); E_FAIL and a null handle
    // for an attribute the object does not carry.
    HRESULT Read(const std::string& name, VYRICkeParm_var& parameter) const;
    // Stores the parameter's value in the attribute, converted to the attribute's kind. E_FAIL for
    // an attribute the object does not carry; E_INVALIDARG, and the attribute kept as it was, for
    // no parameter, a parameter without a value (writing it would only lose the attribute's value)
    // or a value that does not convert.
    HRESULT Write(const std::string& name, const VYRICkeParm_var& parameter);
    // Sets the attribute from text, adding it as a text attribute when it is not carried.
    HRESULT WriteText(const std::string& name, const std::string& text);

private:
    std::map<std::string, VYRMemValueData> _Values;
};
