// Fixture of the tests that drive the module through the platform: the module is loaded once per
// test program with the platform's loader (as the platform loads it), each test gets a fresh
// session of PLM data, and every test ends by checking that the session's destruction left no
// object alive.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "VYRAudit.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRModuleLoader.h"
#include "VYRSession.h"

class VYRModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadModule(); }

    void SetUp() override
    {
        baseline_ = VYRAudit::LiveCount();
        session_ = std::make_unique<VYRSession>();
    }

    void TearDown() override
    {
        VYRFaultGate::Disarm();
        VYRJournal::Stop();
        session_.reset();
        EXPECT_EQ(VYRAudit::LiveCount(), baseline_) << "left alive:\n" << VYRAudit::Report();
    }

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

    std::unique_ptr<VYRSession> session_;
    int baseline_ = 0;
};
