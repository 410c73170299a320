// The host's one way of taking over the reference that a raw pointer from the platform carries.
#pragma once

#include "VYRBaseUnknown_var.h"

// The handle that holds the object in place of the raw pointer, whose reference it releases (a
// typed handle queries its interface first); null for null.
template <class Handle = VYRBaseUnknown_var, class Raw>
Handle Adopt(Raw* raw)
{
    Handle handle(raw);
    if (raw) raw->Release();
    return handle;
}
