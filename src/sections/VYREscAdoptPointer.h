// Takes over the one reference that comes with a raw pointer handed out by the platform, so that
// the handle alone owns it and releases it on every path, unwinding included.
#pragma once

template <class Handle, class Raw>
Handle VYREscAdoptPointer(Raw* raw)
{
    Handle handle(raw);
    if (raw) raw->Release();
    return handle;
}
