// The attributes an object carries, by name, each with its kind and its value or none, and their
// reading and writing as knowledge parameters.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "VYRPlatformTypes.h"
#include "VYRMemValueData.h"

class VYRMemAttributes {
public:
    // Adds the attribute, or replaces what it holds, kind included.
    VYRMemAttributes() = default;
    VYRMemAttributes(const VYRMemAttributes& other) : _Values(other._Values ? new Values(*other._Values) : nullptr) {}
    VYRMemAttributes& operator=(const VYRMemAttributes& other)
    {
        _Values.reset(other._Values ? new Values(*other._Values) : nullptr);
        return *this;
    }

    void Put(const std::string& name, const VYRMemValueData& value) { Held()[name] = value; }
    void Remove(const std::string& name)
    {
        if (_Values) _Values->erase(name);
    }
    bool Carries(const std::string& name) const { return _Values && _Values->count(name) != 0; }
    // Null when the object does not carry it.
    const VYRMemValueData* Find(const std::string& name) const;
    VYRMemValueData* Find(const std::string& name);
    // Hands each attribute carried to visit(name, value), in name order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        if (_Values)
            for (const auto& [name, value] : *_Values) visit(name, value);
    }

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
    typedef std::map<std::string, VYRMemValueData> Values;
    Values& Held()
    {
        if (!_Values) _Values.reset(new Values());
        return *_Values;
    }
    // Most objects carry no attribute: the table is made with the first one.
    std::unique_ptr<Values> _Values;
};
