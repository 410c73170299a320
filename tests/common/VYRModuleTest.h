// Fixture of the tests that drive the module through the platform: the module is loaded once per
// test program with the platform's loader (as the platform loads it), each test gets a fresh
// session of PLM data, and every test ends by checking that the session's destruction left no
// object alive.
#pragma once

#include "VYRModuleLoading.h"
#include "VYRSessionTest.h"
#include "VYRTestHandles.h"

class VYRModuleTest : public VYRSessionTest {
protected:
    static void SetUpTestSuite() { LoadModule(); }

    static void LoadModule() { vyrtest::LoadModuleOnce(); }
};
