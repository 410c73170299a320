// Fixture of the tests that drive the module through the platform: the module is loaded once per
// test program with the platform's loader (as the platform loads it), each test gets a fresh
// session of PLM data, and every test ends by checking that the session's destruction left no
// object alive.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "VYRModuleLoader.h"
#include "VYRSessionTest.h"

class VYRModuleTest : public VYRSessionTest {
protected:
    static void SetUpTestSuite() { LoadModule(); }

    // Loads the module once for the whole program; it stays loaded.
    static void LoadModule()
    {
        static void* module = nullptr;
        if (module) return;
        std::string error;
        module = VYRModuleLoader::Load(VYR_MODULE_PATH, error);
        if (!module) {
            fprintf(stderr, "cannot load the module %s: %s\n", VYR_MODULE_PATH, error.c_str());
            std::abort();
        }
    }
};
