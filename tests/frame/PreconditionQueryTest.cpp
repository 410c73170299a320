// A precondition asks the object it decides on (or the reference behind an instance) for the
// entity interface; a query that fails, or that succeeds without an interface, answers 0, and
// nothing is kept.
#include "FrameTest.h"
#include "VYRCallTurn.h"
#include "VYRModel.h"

namespace {

using PreconditionQueryTest = FrameTest;

// Each precondition first runs undisturbed with its calls recorded, which gives the turn of its
// entity query. The same call is then repeated with a fault placed on exactly that turn, once for
// each way of failing.
TEST_F(PreconditionQueryTest, AFailedEntityQueryAnswersNo)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
    VYRBaseUnknown_var profiled = VYRModel::EmptyPort(support, "ROUTINGSECTION.1", "SectionRoutingPort");
    // The object text serves only the failure messages; target is what the precondition is called
    // with.
    struct Case {
        const char* precondition;
        const char* object;
        VYRBaseUnknown_var target;
    };
    const Case cases[] = {
        {"PLMEnsRefSupport_PreCond", "support reference", support},
        {"PLMEnsRefSupport_PreCond", "support instance", instance},
        {"EscSupportInstance_PreCond", "support instance", instance},
        {"EscSupportInstance_PreCond", "support reference", support},
        {"EscSupportManagementRef_PreCond", "support reference", support},
        {"EnsEquipment_Reference_Cond", "equipment reference", equipment},
        {"EscProfiledSection_PreCond", "profiled section port", profiled},
    };
    struct Failure {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        int answer;
    };
    // S_FALSE counts as a success, so a check of the status alone would go on without an interface
    // in the third row. The fourth row has the same status with an interface and must still answer
    // 1.
    const Failure failures[] = {{"failed", VYRFaultMode::Status, call_turn::kInjected, 0},
                                {"nothing handed back", VYRFaultMode::Empty, S_OK, 0},
                                {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, 0},
                                {"another success with the interface", VYRFaultMode::SuccessWithResult, S_FALSE, 1}};
    for (const Case& c : cases) {
        auto precondition = ModuleLibrary::Symbol<PreconditionFunction>(c.precondition);
        ASSERT_NE(precondition, nullptr) << c.precondition;
        // Neither 0 nor 1, so a precondition that was not run cannot pass for one that answered.
        int clean = -1;
        const std::vector<std::string> calls = call_turn::CleanCalls([&] { clean = precondition(c.target); });
        ASSERT_EQ(clean, 1) << c.precondition << " on a " << c.object;
        // The entity query is the last query before the first question put to the entity.
        long query = 0;
        // Which question is asked depends on the precondition; the first one that yields a turn
        // other than 0 is kept and the others are passed over.
        for (const char* question :
             {"VYRIEnsPLMEntity::IsSupport", "VYRIEnsPLMEntity::IsEquipment", "VYRIEnsPLMEntity::IsProfiledSection"})
            if (!query) query = call_turn::TurnBefore(calls, "QueryInterface", question);
        // Without a turn there is no query to place the fault on.
        ASSERT_GT(query, 0);
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(c.precondition) + " on a " + c.object + ", " + failure.name);
            const int references = VYRAudit::RefCount(c.target);
            int answer = -1;
            // The turn counted in the undisturbed run fits here because the same precondition is
            // called on the same target. A true result is required, so that a fault that missed
            // its query does not go unnoticed.
            EXPECT_TRUE(call_turn::WithFault("QueryInterface", query, failure.mode, failure.status,
                                             [&] { answer = precondition(c.target); }));
            EXPECT_EQ(answer, failure.answer);
            EXPECT_EQ(VYRAudit::RefCount(c.target), references);
        }
    }
}

}  // namespace
