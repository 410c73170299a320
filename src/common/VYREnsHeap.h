// How the module allocates its own objects (workers, sections, lists): through the platform's
// allocator first, which answers null instead of raising, then without raising itself. A refused
// allocation is a null pointer that the caller answers as a failure, never std::bad_alloc, and
// the platform's fault instruments see every allocation the module makes.
//
//     VYREnsSupportSection* copy = VYREnsHeap::New<VYREnsSupportSection>(*own);
//     if (!copy) return E_FAIL;
//
// Objects the module makes for its callers are released with plain delete, as before.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

class VYREnsHeap {
public:
    template <class T, class... Arguments>
    static T* New(Arguments&&... arguments)
    {
        if (!Granted(sizeof(T))) return nullptr;
        return new (std::nothrow) T(std::forward<Arguments>(arguments)...);
    }

private:
    // Whether the platform's allocator grants that many bytes now.
    static bool Granted(std::size_t size);
};
