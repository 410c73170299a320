// Every platform call made while loading a definition or answering through the extension, failed
// in turn: nothing crashes, a raised platform error reaches the caller, and the audit finds no
// reference left behind.
#include <gtest/gtest.h>

#include <functional>

#include "SupportFixture.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIPLMPorts.h"

using namespace support_test;

namespace {

class FaultSweepTest : public VYRModuleTest {
protected:
    // Runs act once per gated call it makes, failing that call in each mode; answers the number of
    // calls failed.
    static long Sweep(const std::function<void()>& prepare, const std::function<void()>& act)
    {
        long failed = 0;
        for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::Empty, VYRFaultMode::Raise}) {
            for (long n = 1;; ++n) {
                SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " call " + std::to_string(n));
                prepare();
                VYRFaultGate::Arm("", n, mode);
                try {
                    act();
                } catch (const VYRError&) {
                    EXPECT_EQ(mode, VYRFaultMode::Raise);
                }
                const bool fired = VYRFaultGate::Fired();
                VYRFaultGate::Disarm();
                if (!fired) break;
                ++failed;
                if (n > 2000) {
                    ADD_FAILURE() << "the operation never ran out of calls to fail";
                    break;
                }
            }
        }
        return failed;
    }
};

TEST_F(FaultSweepTest, LoadingGivesBackEverythingItTook)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    PublishSection(support, 2, Shape{true, true, true, true});
    PublishOutputPlane(support);
    const int alive = VYRAudit::LiveCount();

    long failed = Sweep([] {}, [&] {
        VYREnsSupportDefinition definition(support);
        EXPECT_LE(definition.GetNumberOfSections(), 2);
        delete definition.GetInputPoints();
        delete definition.GetBasePlanes();
        VYRBaseUnknown_var outputPlane = Adopt(definition.GetOutputPlane());
        definition.IsAValidSupport();
    });

    EXPECT_GT(failed, 20);
    EXPECT_EQ(VYRAudit::LiveCount(), alive) << VYRAudit::Report();
}

TEST_F(FaultSweepTest, ExtensionOperationsGiveBackEverythingTheyTook)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    PublishSection(support, 2, Retainer());
    PublishOutputPlane(support);
    VYRModel::SetString(support, "V_Ens_SubType", "Hanger");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
    VYRBaseUnknown_var line = VYRModel::Line(VYRModel::PartOf(support), {0, 0, 0}, {0, 1, 0});
    VYRIEnsSupportDefinition_var definition(occurrence);
    ASSERT_TRUE(!!definition);

    // Each publication that succeeds takes the name of section 2's line; removing it again keeps
    // every round alike.
    auto prepare = [&] {
        VYRIPLMPorts_var ports(support);
        ports->RemovePortByName(LineName(2).c_str());
    };
    const int alive = VYRAudit::LiveCount();

    long failed = Sweep(prepare, [&] {
        VYRUnicodeString text;
        definition->GetSectionType(text, 1);
        definition->GetSectionType(text, 2);
        definition->SetInputLine(2, line, 1);
        definition->GetSubType(text);
        definition->SetSubType("Cantilever");
    });
    prepare();

    EXPECT_GT(failed, 20);
    EXPECT_EQ(VYRAudit::LiveCount(), alive) << VYRAudit::Report();
}

}  // namespace
