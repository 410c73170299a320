// Loading the module as the platform loads it (its library with the loader, which reads the
// descriptor beside it), or ending the program with the loader's reason: without the module no
// test of it means anything.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "VYRModuleLoader.h"

namespace vyrtest {

inline void* LoadModuleOrAbort()
{
    std::string error;
    void* module = VYRModuleLoader::Load(VYR_MODULE_PATH, error);
    if (!module) {
        std::fprintf(stderr, "cannot load the module %s: %s\n", VYR_MODULE_PATH, error.c_str());
        std::abort();
    }
    return module;
}

// Loads the module once for the whole program; it stays loaded.
inline void LoadModuleOnce()
{
    static void* module = LoadModuleOrAbort();
    (void)module;
}

}  // namespace vyrtest
