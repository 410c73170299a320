// What the support instance and the support occurrence answer alike: a step of the platform's
// navigation from the bound object, handed over as the caller's typed handle.
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYREnsAdoption.h"
#include "VYR_var.h"

class VYREscNavigation {
public:
    // Whether the object is of the kind whose behaviour the caller's handle holds.
    using Kind = bool (*)(VYRBaseUnknown* object);

    // Takes the step through the object's navigation interface and answers the step's own status.
    // The handle must come empty (E_INVALIDARG, left as it was); E_FAIL when the object offers no
    // such navigation. What came back stays out of the handle when it is not of the kind; when it
    // is, yet its behaviour could not be had (the platform refused to make it, or could not tell
    // it applies), the step did not reach it: E_FAIL.
    template <class Navigation, class Handle>
    static HRESULT Follow(VYRBaseUnknown* object, HRESULT (Navigation::*step)(VYRBaseUnknown*&), Kind ofKind,
                          Handle& result)
    {
        if (!!result) return E_INVALIDARG;

        VYR_var<Navigation> navigation(object);
        if (!navigation) return E_FAIL;

        VYRBaseUnknown_var found;
        HRESULT hr = (navigation.Ptr()->*step)(VYREnsAdopt(found));
        if (FAILED(hr) || !found) return hr;

        result = found;
        if (!result && ofKind(found)) return E_FAIL;
        return hr;
    }

    // A support reference: the object itself is a support.
    static bool IsSupport(VYRBaseUnknown* object);
    // An instance of a support: its reference is a support, or cannot be reached to tell.
    static bool IsInstanceOfSupport(VYRBaseUnknown* object);
};
