// Small helpers shared by the tests of sections on ports.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VYRBaseUnknown_var.h"
#include "VYRMathVector.h"
#include "VYRModel.h"
#include "VYRModuleTest.h"
#include "VYRTypes.h"

namespace sections_test {

// Whether two handles designate the same platform object, whatever interface each holds.
inline bool SameObject(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b)
{
    if (!a || !b) return !a && !b;
    VYRBaseUnknown* first = nullptr;
    VYRBaseUnknown* second = nullptr;
    a.Ptr()->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&first));
    b.Ptr()->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&second));
    bool same = first && first == second;
    if (first) first->Release();
    if (second) second->Release();
    return same;
}

// A support reference with its part, and features to publish.
struct Support {
    VYRBaseUnknown_var reference;
    VYRBaseUnknown_var part;

    explicit Support(const char* name = "Tray")
        : reference(VYRModel::SupportReference(name)), part(VYRModel::PartOf(reference))
    {
    }

    VYRBaseUnknown_var point(double x = 0) const { return VYRModel::Point(part, {x, 0, 0}); }
    VYRBaseUnknown_var plane(double x = 0) const { return VYRModel::Plane(part, {x, 0, 0}, {1, 0, 0}); }
    VYRBaseUnknown_var line(double x = 0) const { return VYRModel::Line(part, {x, 0, 0}, {0, 0, 1}, 0.02); }
    VYRBaseUnknown_var axisSystem(double x = 0) const { return VYRModel::AxisSystem(part, {x, 0, 0}); }

    VYRBaseUnknown_var publish(const std::string& name, const VYRBaseUnknown_var& element) const
    {
        return VYRModel::Publish(reference, name.c_str(), element);
    }
    VYRBaseUnknown_var published(const std::string& name) const
    {
        return VYRModel::PublishedElement(reference, name.c_str());
    }
    int portCount() const { return static_cast<int>(VYRModel::PortNames(reference).size()); }
};

}  // namespace sections_test
