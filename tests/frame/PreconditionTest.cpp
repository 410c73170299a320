// The exported preconditions decide which objects the module's extensions bind to: called by the
// platform when an object is asked for a guarded interface, and by name.
#include <array>

#include "FrameTest.h"
#include "VYRModel.h"
#include "VYRPlatformTypes.h"

namespace {

// Runs eight exported preconditions over one table of objects and compares both their direct
// answers and the platform's bindings with the expected ones. Guarded is the common index: the
// interface ids, the exported names and the two expectation rows of each object follow its order,
// so a new value needs an entry at the same position in all of them, before GuardedCount. The
// fixture builds the table anew for each test, and the last two tests place faults on the calls
// that a precondition makes itself.
enum Guarded {
    Equipment,
    SupportDefinition,
    AdvancedSection,
    ProfiledSection,
    SupportInstance,
    SupportOccurrence,
    SupportManagement,
    SupportReference,
    GuardedCount
};

// Must stay in the order of Guarded. An entry left out would leave a null pointer at the end of
// the array, which the binding test dereferences.
const IID* const kGuardedIids[GuardedCount] = {&IID_VYRIEnsEquipment,         &IID_VYRIEnsSupportDefinition,
                                               &IID_VYRIEscAdvancedSection,   &IID_VYRIEscProfiledSection,
                                               &IID_VYRIEscSupportInstance,   &IID_VYRIEscSupportOccurrence,
                                               &IID_VYRIEscSupportManagement, &IID_VYRIEscSupportReference};
// Exported symbol names, matched to the interface ids above by position alone; index 4, for
// instance, pairs EscSupportInstance_PreCond with IID_VYRIEscSupportInstance.
const char* const kGuardedNames[GuardedCount] = {"EnsEquipment_Reference_Cond",     "PLMEnsRefSupport_PreCond",
                                                 "EscAdvancedSection_PreCond",      "EscProfiledSection_PreCond",
                                                 "EscSupportInstance_PreCond",      "EscSupportOccurrence_PreCond",
                                                 "EscSupportManagementRef_PreCond", "EscSupportReferenceRef_PreCond"};

// One object, what each precondition answers for it, and which guarded interfaces the platform
// binds to it (a precondition answering 1 binds only where the late type also fits).
struct ObjectCase {
    const char* name;
    VYRBaseUnknown_var object;
    // Indexed by Guarded and compared as exact values, so an answer must be 0 or 1 and not merely
    // nonzero.
    std::array<int, GuardedCount> answers;
    // Can be 0 where the answer is 1. The support instance answers 1 at both SupportInstance and
    // SupportOccurrence, yet only the first of these binds to it.
    std::array<int, GuardedCount> bound;
};

class PreconditionTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as Cases creates model objects straight away.
        FrameTest::SetUp();
        cases_ = Cases();
    }

    void TearDown() override
    {
        // The table holds handles to model objects and the fixture's members outlive TearDown, so
        // they are let go by hand before the base fixture is taken down.
        cases_.clear();
        FrameTest::TearDown();
    }

    // Builds objects and expectations together. The support definition row follows an instance or
    // occurrence back to its support, while the equipment row is 1 for the equipment reference
    // alone. The port rows fix how names are matched: QEFSUPPORT-RefPoint may stand anywhere in
    // the name, as in Old.QEFSUPPORT-RefPoint12, but its case counts and RefPlane does not match.
    // The kind of object carrying the port makes no difference.
    static std::vector<ObjectCase> Cases()
    {
        // The derived type has to be known before a support reference of that type is created
        // below.
        VYRModel::AddType("CableTraySupport", "SharedSupportPart");
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        VYRBaseUnknown_var customSupport = VYRModel::SupportReference("CustomTray", "CableTraySupport");
        // Kept in a handle because it is both a row of its own and the path of the occurrence row.
        VYRBaseUnknown_var supportInstance = VYRModel::Instance(support);
        VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
        VYRBaseUnknown_var equipmentInstance = VYRModel::Instance(equipment);
        VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
        //                                         Eq  SD  Adv Prf Ins Occ Mgt Ref
        return {
            {"support reference", support, {0, 1, 0, 0, 1, 1, 1, 1}, {0, 1, 0, 0, 0, 0, 1, 1}},
            {"support of a derived type", customSupport, {0, 1, 0, 0, 1, 1, 1, 1}, {0, 1, 0, 0, 0, 0, 1, 1}},
            {"support instance", supportInstance, {0, 1, 0, 0, 1, 1, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
            {"support occurrence",
             VYRModel::Occurrence({supportInstance}),
             {0, 1, 0, 0, 1, 1, 0, 0},
             {0, 1, 0, 0, 0, 1, 0, 0}},
            {"equipment reference", equipment, {1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
            {"equipment instance", equipmentInstance, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
            {"equipment occurrence",
             VYRModel::Occurrence({equipmentInstance}),
             {0, 0, 0, 0, 0, 0, 0, 0},
             {0, 0, 0, 0, 0, 0, 0, 0}},
            {"plain reference", plain, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
            {"entry-point port",
             VYRModel::EmptyPort(support, "QEFSUPPORT-RefPoint1"),
             {0, 0, 1, 0, 0, 0, 0, 0},
             {0, 0, 1, 0, 0, 0, 0, 0}},
            {"port holding the prefix further on",
             VYRModel::EmptyPort(support, "Old.QEFSUPPORT-RefPoint12"),
             {0, 0, 1, 0, 0, 0, 0, 0},
             {0, 0, 1, 0, 0, 0, 0, 0}},
            {"entry-plane port",
             VYRModel::EmptyPort(support, "QEFSUPPORT-RefPlane1.1"),
             {0, 0, 0, 0, 0, 0, 0, 0},
             {0, 0, 0, 0, 0, 0, 0, 0}},
            {"prefix in another case",
             VYRModel::EmptyPort(support, "qefsupport-refpoint1"),
             {0, 0, 0, 0, 0, 0, 0, 0},
             {0, 0, 0, 0, 0, 0, 0, 0}},
            {"profiled section port",
             VYRModel::EmptyPort(support, "ROUTINGSECTION.1", "SectionRoutingPort"),
             {0, 0, 0, 1, 0, 0, 0, 0},
             {0, 0, 0, 1, 0, 0, 0, 0}},
            {"port on an equipment",
             VYRModel::EmptyPort(equipment, "QEFSUPPORT-RefPoint1"),
             {0, 0, 1, 0, 0, 0, 0, 0},
             {0, 0, 1, 0, 0, 0, 0, 0}},
            {"no object", VYRBaseUnknown_var(), {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        };
    }

    // Looks the function up in the module by its exported name, so the tests call the same entry
    // point that is offered to others.
    static PreconditionFunction Precondition(Guarded guarded)
    {
        return ModuleLibrary::Symbol<PreconditionFunction>(kGuardedNames[guarded]);
    }

    std::vector<ObjectCase> cases_;
};

// Calls every precondition directly on every object, the empty one included, and compares the
// object's reference count before and after each call.
TEST_F(PreconditionTest, EachPreconditionAnswersForItsObjectsAndKeepsNoReference)
{
    for (const ObjectCase& c : cases_) {
        SCOPED_TRACE(c.name);
        for (int g = 0; g < GuardedCount; ++g) {
            PreconditionFunction precondition = Precondition(Guarded(g));
            ASSERT_NE(precondition, nullptr) << kGuardedNames[g];
            // The empty handle has no count to read; its row still checks that each precondition
            // takes a null object and answers 0.
            const int references = c.object ? VYRAudit::RefCount(c.object) : 0;
            EXPECT_EQ(precondition(c.object), c.answers[g]) << kGuardedNames[g];
            if (c.object) {
                EXPECT_EQ(VYRAudit::RefCount(c.object), references) << kGuardedNames[g];
            }
        }
    }
}

// Asks each object for each guarded interface, so late type and precondition act together here,
// unlike in the direct calls.
TEST_F(PreconditionTest, ThePlatformBindsAGuardedExtensionOnlyWhereItsPreconditionAgrees)
{
    for (const ObjectCase& c : cases_) {
        SCOPED_TRACE(c.name);
        for (int g = 0; g < GuardedCount; ++g)
            EXPECT_EQ(bool(Query(c.object, *kGuardedIids[g])), bool(c.bound[g])) << kGuardedNames[g];
    }
}

// The instance and occurrence test is one function under two names, and so is the support
// reference test.
TEST_F(PreconditionTest, SharedPreconditionsAreOneFunction)
{
    for (auto [first, second] :
         {std::pair{SupportInstance, SupportOccurrence}, {SupportManagement, SupportReference}}) {
        SCOPED_TRACE(kGuardedNames[first]);
        ASSERT_NE(Precondition(first), nullptr);
        // Equal addresses show that both names lead to one function; the loop below checks the
        // answers as well.
        EXPECT_EQ(Precondition(first), Precondition(second));
        for (const ObjectCase& c : cases_)
            EXPECT_EQ(Precondition(first)(c.object), Precondition(second)(c.object)) << c.name;
    }
}

// A navigation to the reference that fails, or succeeds with nothing, answers 0 and keeps
// nothing; only the instance and occurrence test then falls back to the object itself.
TEST_F(PreconditionTest, AFailedNavigationAnswersNo)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    const std::vector<std::pair<const char*, VYRBaseUnknown_var>> objects = {
        {"instance", instance}, {"occurrence", VYRModel::Occurrence({instance})}};
    struct Failure {
        const char* name;
        VYRFaultMode mode;
        int fallbackTests;  // kind tests of the object itself by the instance and occurrence test
    };
    // A failing status makes the instance and occurrence test ask the object itself once whether
    // it is a support. A success that hands back nothing ends the test without that question.
    const std::vector<Failure> failures = {{"failed", VYRFaultMode::Status, 1}, {"empty", VYRFaultMode::Empty, 0}};

    // SupportInstance also covers SupportOccurrence, as both names lead to the same function.
    for (const auto& [objectName, object] : objects)
        for (const Failure& failure : failures)
            for (Guarded guarded : {SupportDefinition, SupportInstance}) {
                SCOPED_TRACE(std::string(objectName) + ", " + failure.name + ", " + kGuardedNames[guarded]);
                const int references = VYRAudit::RefCount(object);
                // Armed for the first navigation only after the objects are built, so that
                // building them cannot use up the fault.
                VYRFaultGate::Arm("VYRIPrdObject::GetReferenceObject", 1, failure.mode);
                VYRJournal::Start();
                EXPECT_EQ(Precondition(guarded)(object), 0);
                VYRJournal::Stop();
                // Without this, an answer of 0 could come from a precondition that made no
                // navigation at all.
                EXPECT_TRUE(VYRFaultGate::Fired());
                VYRFaultGate::Disarm();
                EXPECT_EQ(VYRAudit::RefCount(object), references);
                // The support definition test must not ask the object itself in either case, so
                // its expected count is 0 throughout.
                EXPECT_EQ(VYRJournal::Count("VYRIEnsPLMEntity::IsSupport"),
                          guarded == SupportInstance ? failure.fallbackTests : 0);
            }
}

// A port whose name cannot be read is taken as having an empty name.
TEST_F(PreconditionTest, APortWhoseNameCannotBeReadIsNoAdvancedSection)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "QEFSUPPORT-RefPoint1");
    // The port's real name does match, so the answer 0 can only come from the failed reading.
    VYRFaultGate::Arm("VYRIPLMPort::GetName", 1, VYRFaultMode::Status);
    EXPECT_EQ(Precondition(AdvancedSection)(port), 0);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();
    // The same port answers 1 once its name can be read, which also shows that the failure was not
    // remembered.
    EXPECT_EQ(Precondition(AdvancedSection)(port), 1);
}

}  // namespace
