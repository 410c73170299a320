// Fixture of the PLM data tests: a fresh session per test, and the check that destroying it left
// nothing alive. Queries made by the tests pass the fault gate like the module's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VYRAudit.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRModel.h"
#include "VYRSession.h"

class PlatformTest : public ::testing::Test {
protected:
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

    // The identity of an object, as a query for CLSID_VYRBaseUnknown gives it.
    static VYRBaseUnknown* Identity(VYRBaseUnknown* object)
    {
        if (!object) return nullptr;
        void* identity = nullptr;
        if (FAILED(object->QueryInterface(CLSID_VYRBaseUnknown, &identity))) return nullptr;
        static_cast<VYRBaseUnknown*>(identity)->Release();
        return static_cast<VYRBaseUnknown*>(identity);
    }
    static bool Same(VYRBaseUnknown* a, VYRBaseUnknown* b) { return a && Identity(a) == Identity(b); }

    std::unique_ptr<VYRSession> session_;
    int baseline_ = 0;
};
