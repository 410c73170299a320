// Fixture of the PLM data tests: a session per test checked by the audit (VYRSessionTest), and the
// identity helpers they share. Queries made by the tests pass the fault gate like the module's.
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
#include "VYRSessionTest.h"
#include "VYRTestHandles.h"

class PlatformTest : public VYRSessionTest {
protected:
    // The identity of an object, as a query for CLSID_VYRBaseUnknown gives it.
    static VYRBaseUnknown* Identity(VYRBaseUnknown* object) { return vyrtest::Identity(object).Ptr(); }
    static bool Same(VYRBaseUnknown* a, VYRBaseUnknown* b) { return vyrtest::SameObject(a, b); }
};
