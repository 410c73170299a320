// Loads a module the way the platform does: dlopen (its static initialisers register its
// extensions), then its descriptor beside the library, which names the exported precondition
// function of each implementation class, resolved with dlsym. Unloading runs the module's
// registered destructions.
//
// Descriptor: a plain text file "<library without lib prefix and .so>.dsc" beside the library,
// one line per entry "ImplementationClass PreconditionFunction"; blank lines and lines starting
// with '#' are ignored.
#pragma once

#include <string>

#include "VYRTypes.h"

class VYRPLATFORM_API VYRModuleLoader {
public:
    // Answers a handle (non-null) or null with a reason in error.
    static void* Load(const std::string& libraryPath, std::string& error);
    static void Unload(void* module);
    // The descriptor path of a library path.
    static std::string DescriptorPath(const std::string& libraryPath);
};
