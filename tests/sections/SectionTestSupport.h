// Small helpers shared by the tests of sections on ports.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VYRBaseUnknown_var.h"
#include "VYRError.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRMathVector.h"
#include "VYRTestHandles.h"
#include "VYRModel.h"
#include "VYRModuleTest.h"
#include "VYRTypes.h"

// The creation functions the module exports for its section behaviours and the support's.
extern "C" VYRBaseUnknown* CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportReferenceVYREEscSupportReference(VYRBaseUnknown*, VYRBaseUnknown*);

namespace sections_test {

// An implementation made by its creation function on any object, as the platform would bind it.
template <class Handle>
Handle Created(VYRBaseUnknown* (*creation)(VYRBaseUnknown*, VYRBaseUnknown*), const VYRBaseUnknown_var& object)
{
    VYRBaseUnknown* raw = creation(object, nullptr);
    Handle handle(raw);
    if (raw) raw->Release();
    return handle;
}

// Whether two handles designate the same platform object, whatever interface each holds.
using vyrtest::SameObject;
using vyrtest::SameOrNone;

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

// Runs a scenario once for every gated platform call its operation makes, failing that call in
// turn with a negative status, with a success that hands back nothing, and with the platform
// error. The scenario builds its fixture, then passes each operation to `armed`, which arms the
// fault, runs the operation (a platform error counts as E_FAIL), disarms and answers the status;
// the scenario then checks that the status agrees with the outcome. The sweep goes on while the
// fault fires in any of the scenario's operations. The audit at tear-down shows
// that no path left anything behind.
using Armed = std::function<HRESULT(const std::function<HRESULT()>&)>;

// The gated operation that the last armed run made fail; empty when the fault did not fire.
inline std::string& LastFaultedOperation()
{
    static std::string operation;
    return operation;
}

inline void SweepFaults(const std::function<void(const Armed&)>& scenario)
{
    for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::Empty, VYRFaultMode::Raise}) {
        bool fired = true;
        for (long n = 1; fired; ++n) {
            SCOPED_TRACE("fault mode " + std::to_string(static_cast<int>(mode)) + ", call " + std::to_string(n));
            ASSERT_LT(n, 2000);
            fired = false;
            scenario([&](const std::function<HRESULT()>& operation) {
                HRESULT hr = E_FAIL;
                VYRJournal::Start();
                VYRFaultGate::Arm("", n, mode);
                try {
                    hr = operation();
                } catch (const VYRError&) {
                    hr = E_FAIL;
                }
                const bool firedNow = VYRFaultGate::Fired();
                VYRFaultGate::Disarm();
                VYRJournal::Stop();
                fired = fired || firedNow;
                // The gate journals each call by its bare operation name; entries with
                // arguments come from the operations themselves.
                LastFaultedOperation().clear();
                long gated = 0;
                for (const std::string& entry : VYRJournal::Entries()) {
                    if (entry.find(' ') != std::string::npos) continue;
                    if (++gated == n && firedNow) LastFaultedOperation() = entry;
                }
                return hr;
            });
        }
    }
}

}  // namespace sections_test
