// A list of values (handles, strings), positions counted from 1. A list owns its handles.
#pragma once

#include <unordered_map>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRError.h"

template <class T>
class VYRListVal {
public:
    VYRListVal() {}
    virtual ~VYRListVal() {}
    VYRListVal(const VYRListVal&) = default;
    VYRListVal& operator=(const VYRListVal&) = default;

    int Append(const T& value)
    {
        _Items.push_back(value);
        return 1;
    }
    int Size() const { return static_cast<int>(_Items.size()); }
    T& operator[](int position)
    {
        if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
        return _Items[position - 1];
    }
    const T& operator[](int position) const
    {
        if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
        return _Items[position - 1];
    }
    // The first position at or after from that holds an equal value, or 0.
    int Locate(const T& value, int from = 1) const
    {
        for (int i = from < 1 ? 1 : from; i <= Size(); ++i)
            if (_Items[i - 1] == value) return i;
        return 0;
    }
    void RemoveAll() { _Items.clear(); }

private:
    std::vector<T> _Items;
};
