/*
 * Fills the caller's cache on the first successful call and links the further types in the same
 * call; later calls return before either step.
 */
#include "VYREnsImplementation.h"

VYRMetaClass* VYREnsRetrieveImplementationMeta(VYRMetaClass*& cache, const char* className, VYRMetaClass* interfaceMeta,
                                               const char* lateType, std::initializer_list<const char*> furtherTypes,
                                               std::size_t instanceSize)
{
    if (cache) return cache;
    cache = VYRMetaClass::fct_RetrieveMetaObject(className, CodeExtension, interfaceMeta, lateType, "VYREnsModeler",
                                                 instanceSize);
    // The cache is still null, so the next call tries again.
    if (!cache) return nullptr;
    for (const char* type : furtherTypes) cache->SetExtensionOf(VYRMetaClass::fct_FindMetaObject(type));
    return cache;
}
