// How the module allocates its own objects (workers, sections, lists): every allocation is asked of
// the platform's allocator, which answers null instead of raising, so that a refused allocation is
// a null pointer the caller answers as a failure, never std::bad_alloc, and the platform's fault
// instruments see every allocation the module makes.
//
// What the module keeps and gives back itself is built in the platform's memory (Make, held by
// Owned or given back with Destroy); what it hands to a caller, who releases it with plain delete,
// is built on the heap once the platform's allocator has granted it (New).
//
//     VYREnsHeap::Owned<VYREnsSupportSection> section(VYREnsHeap::Make<VYREnsSupportSection>(support));
//     if (!section) return refused();
//     VYREnsSupportSection* copy = VYREnsHeap::New<VYREnsSupportSection>(*own);  // the caller's
//     if (!copy) return E_FAIL;
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "VYREnsScopeGuard.h"

class VYREnsHeap {
public:
    template <class T, class... Arguments>
    static T* Make(Arguments&&... arguments)
    {
        void* memory = Allocate(sizeof(T));
        if (!memory) return nullptr;
        // A constructor that raises the platform error gives the memory back on its way out.
        VYREnsScopeGuard release([memory] { Free(memory); });
        T* object = new (memory) T(std::forward<Arguments>(arguments)...);
        release.Dismiss();
        return object;
    }

    template <class T>
    static void Destroy(T* object)
    {
        if (!object) return;
        object->~T();
        Free(object);
    }

    struct Deleter {
        template <class T>
        void operator()(T* object) const
        {
            Destroy(object);
        }
    };

    template <class T>
    using Owned = std::unique_ptr<T, Deleter>;

    template <class T, class... Arguments>
    static T* New(Arguments&&... arguments)
    {
        if (!Granted(sizeof(T))) return nullptr;
        return new (std::nothrow) T(std::forward<Arguments>(arguments)...);
    }

private:
    static void* Allocate(std::size_t size);
    static void Free(void* memory);
    // Whether the platform's allocator grants that many bytes now.
    static bool Granted(std::size_t size);
};
