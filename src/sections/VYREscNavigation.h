// What the support instance and the support occurrence answer alike: a step of the platform's
// navigation from the bound object, handed over as the caller's typed handle.
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYREnsAdoption.h"
#include "VYR_var.h"

class VYREscNavigation {
public:
    // Takes the step through the object's navigation interface and answers the step's own status.
    // The handle must come empty (E_INVALIDARG, left as it was); E_FAIL when the object offers no
    // such navigation; the handle stays empty when what came back is not of its kind.
    template <class Navigation, class Handle>
    static HRESULT Follow(VYRBaseUnknown* object, HRESULT (Navigation::*step)(VYRBaseUnknown*&), Handle& result)
    {
        if (!!result) return E_INVALIDARG;

        VYR_var<Navigation> navigation(object);
        if (!navigation) return E_FAIL;

        VYRBaseUnknown_var found;
        HRESULT hr = (navigation.Ptr()->*step)(VYREnsAdopt(found));
        if (SUCCEEDED(hr) && !!found) result = found;
        return hr;
    }
};
