// Fixture of every test that works on PLM data: each test gets a fresh session, and ends by checking
// that destroying the session left no object alive. A fault still armed and the journal are
// cleared first, so that one test's instruments never reach the next.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "VYRAudit.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRSession.h"

class VYRSessionTest : public ::testing::Test {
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

    std::unique_ptr<VYRSession> session_;
    int baseline_ = 0;
};
