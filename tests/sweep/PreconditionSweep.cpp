// The sweep over the eight exported preconditions, each called by its name on every kind of object
// it decides on: under any fault the answer is 1 or 0, never 1 where the object does not qualify,
// and nothing is kept.
#include "Sweep.h"

extern "C" {
int EnsEquipment_Reference_Cond(VYRBaseUnknown* object);
int PLMEnsRefSupport_PreCond(VYRBaseUnknown* object);
int EscAdvancedSection_PreCond(VYRBaseUnknown* object);
int EscProfiledSection_PreCond(VYRBaseUnknown* object);
int EscSupportInstance_PreCond(VYRBaseUnknown* object);
int EscSupportOccurrence_PreCond(VYRBaseUnknown* object);
int EscSupportManagementRef_PreCond(VYRBaseUnknown* object);
int EscSupportReferenceRef_PreCond(VYRBaseUnknown* object);
}

namespace sweep {
namespace {

using Precondition = int (*)(VYRBaseUnknown*);

// The object a precondition is asked about, made in the fixture's session.
using ObjectMaker = VYRBaseUnknown_var (*)(const SupportFixture&);

VYRBaseUnknown_var SupportRef(const SupportFixture& s) { return s.reference; }
VYRBaseUnknown_var SupportInstanceOf(const SupportFixture& s) { return VYRModel::Instance(s.reference); }
VYRBaseUnknown_var SupportOccurrenceOf(const SupportFixture& s)
{
    return VYRModel::Occurrence({VYRModel::Instance(s.reference)});
}
VYRBaseUnknown_var Equipment(const SupportFixture&) { return VYRModel::EquipmentReference("Box"); }
VYRBaseUnknown_var EntryPointPort(const SupportFixture& s) { return s.Port(PointName(1)); }
VYRBaseUnknown_var ProfiledPort(const SupportFixture& s) { return s.Port(ProfiledName(1)); }

SweptOperation Asked(const char* name, Precondition precondition, ObjectMaker object)
{
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRBaseUnknown_var target = object(s);
                const int references = VYRAudit::RefCount(target);
                int answer = -1;
                if (!p.Call([&] { answer = precondition(target); })) return;
                // The fixture's object qualifies: a fault may only turn the answer to 0.
                p.Expect(answer == 1 || (p.Faulted() && answer == 0), "answer " + std::to_string(answer));
                p.Expect(VYRAudit::RefCount(target) == references, "a reference on the object kept");
            }};
}

std::vector<SweptOperation> Operations()
{
    return {
        Asked("EnsEquipment_Reference_Cond equipment", EnsEquipment_Reference_Cond, Equipment),
        Asked("PLMEnsRefSupport_PreCond reference", PLMEnsRefSupport_PreCond, SupportRef),
        Asked("PLMEnsRefSupport_PreCond instance", PLMEnsRefSupport_PreCond, SupportInstanceOf),
        Asked("PLMEnsRefSupport_PreCond occurrence", PLMEnsRefSupport_PreCond, SupportOccurrenceOf),
        Asked("EscAdvancedSection_PreCond entry point port", EscAdvancedSection_PreCond, EntryPointPort),
        Asked("EscProfiledSection_PreCond profiled port", EscProfiledSection_PreCond, ProfiledPort),
        Asked("EscSupportInstance_PreCond instance", EscSupportInstance_PreCond, SupportInstanceOf),
        Asked("EscSupportInstance_PreCond reference", EscSupportInstance_PreCond, SupportRef),
        Asked("EscSupportOccurrence_PreCond occurrence", EscSupportOccurrence_PreCond, SupportOccurrenceOf),
        Asked("EscSupportManagementRef_PreCond reference", EscSupportManagementRef_PreCond, SupportRef),
        Asked("EscSupportReferenceRef_PreCond reference", EscSupportReferenceRef_PreCond, SupportRef),
    };
}

INSTANTIATE_TEST_SUITE_P(Preconditions, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
