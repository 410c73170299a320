// The sweep over the equipment behaviours, the factory, the extension lookup, the dictionary's
// initialisation, and the binding of each of the module's implementations by the platform.
#include "Sweep.h"
#include "VYREnsSharedExtensionServices.h"
#include "VYRIEnsAlreadyExtended.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"
#include "VYRPLMClientCore.h"
#include "VYRConveniences.h"

namespace sweep {
namespace {

// A typing by the factory: on success the discipline holds the type's name, on failure it is left
// empty as the reference was made.
void CheckTyping(Probe& p, HRESULT status, const VYRBaseUnknown_var& reference, const char* typeName)
{
    // Without a failure only S_OK will do; under one, E_FAIL or the status of the failed call may
    // come instead.
    p.Status(status, S_OK, {E_FAIL, kPassedOn});
    // Read from the model, so that the status is checked against what was really written. After
    // E_FAIL, for example, an empty discipline passes, and the type's name passes only when
    // WorkDone tells that the write took place.
    const std::string discipline = VYRModel::GetString(reference, "V_discipline");
    // A write that was made yet answered a failure leaves the type written.
    p.Expect(discipline == (SUCCEEDED(status) ? typeName : "") || (p.WorkDone() && discipline == typeName),
             "discipline \"" + discipline + "\" after status " + std::to_string(status));
}

// The platform binds an implementation when its interface is asked of an object it applies to.
template <class Handle>
SweptOperation Binding(const char* name, VYRBaseUnknown_var (*object)(const SupportFixture&))
{
    // The fixture and the target are made inside the lambda, so each run starts from new objects,
    // and they are made before p.Call, so that only the binding is run under it.
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRBaseUnknown_var target = object(s);
                bool bound = false;
                // The handle lives and dies within the call, so its release is swept along with
                // its query; only the flag comes out.
                if (!p.Call([&] {
                        Handle handle(target);
                        bound = !!handle;
                    }))
                    return;
                // A handle whose query failed is empty, so an unbound handle is accepted under a
                // failure and under nothing else.
                p.Expect(bound || p.Faulted(), "not bound");
            }};
}

// Each entry pairs a name with a body that builds its fixture, runs one call through p.Call and
// judges the outcome. The names are also the keys AbsorbedBy looks up: an entry renamed here but
// not in that table loses its row, and then absorbs nothing.
std::vector<SweptOperation> Operations()
{
    return {
        {"Equipment GetSubType",
         [](Probe& p) {
             VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Pump");
             VYRModel::SetString(equipment, "V_Ens_SubType", "Centrifugal");
             VYRIEnsEquipment_var behaviour(equipment);
             // The marker tells a text the call never wrote from one it wrote as empty.
             VYRUnicodeString text("unset");
             HRESULT status = kUnanswered;
             // When p.Call answers false the call did not return normally, so there is no status
             // or text to judge.
             if (!p.Call([&] { status = behaviour->GetSubType(text); })) return;
             // S_OK can also come under a failure here: the table lets a text that cannot be read
             // pass as the empty subtype.
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             // A value read as empty text is handed on as it came.
             p.Expect(VYRStr(text) == "Centrifugal" ||
                          (p.Faulted() && (VYRStr(text) == "unset" || VYRStr(text).empty())),
                      "subtype " + VYRStr(text));
         }},
        {"Equipment SetSubType",
         [](Probe& p) {
             VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Pump");
             // The old subtype differs from the one written below, so the stored text shows
             // whether the write happened.
             VYRModel::SetString(equipment, "V_Ens_SubType", "Centrifugal");
             VYRIEnsEquipment_var behaviour(equipment);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = behaviour->SetSubType("Piston"); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             // S_OK must leave "Piston". A failure must leave "Centrifugal", unless the write was
             // made and its call still answered a failure, where "Piston" is accepted too.
             const std::string stored = VYRModel::GetString(equipment, "V_Ens_SubType");
             p.Expect(stored == (SUCCEEDED(status) ? "Piston" : "Centrifugal") || (p.WorkDone() && stored == "Piston"),
                      "stored subtype " + stored + " after status " + std::to_string(status));
         }},
        {"Factory MakeEquipment",
         [](Probe& p) {
             VYRBaseUnknown_var reference = VYRModel::Reference("Plain");
             VYRIEnsFactory_var factory(reference);
             HRESULT status = kUnanswered;
             // With a null type the factory writes the discipline's own type, the name checked
             // below.
             if (!p.Call([&] { status = factory->MakeEquipment(VYRBaseUnknown_var()); })) return;
             CheckTyping(p, status, reference, "SharedEquipmentPart");
         }},
        {"Factory MakeSupport with a derived type",
         [](Probe& p) {
             // The derived type has another name than its parent, so a factory that ignored its
             // argument would write "SharedSupportPart" and be seen.
             VYRModel::AddType("CableTraySupport", "SharedSupportPart");
             VYRBaseUnknown_var reference = VYRModel::Reference("Plain");
             VYRBaseUnknown_var type = VYRModel::Type("CableTraySupport");
             VYRIEnsFactory_var factory(reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = factory->MakeSupport(type); })) return;
             // An argument that cannot be queried as a knowledge type counts as none given: the
             // discipline's own type is written.
             if (p.Failed(VYRGateKind::Query) && status == S_OK &&
                 VYRModel::GetString(reference, "V_discipline") == "SharedSupportPart")
                 return;
             // Any other outcome is judged here: "SharedSupportPart" written with S_OK and no
             // failed query does not pass, since "CableTraySupport" is wanted.
             CheckTyping(p, status, reference, "CableTraySupport");
         }},
        {"Factory IsAlreadyTyped",
         [](Probe& p) {
             VYRBaseUnknown_var reference = VYRModel::SupportReference("Tray");
             VYRIEnsFactory_var factory(reference);
             bool typed = false;
             if (!p.Call([&] { typed = factory->IsAlreadyTyped(); })) return;
             // The answer is a bare yes or no with no status beside it, so a failure inside can
             // only show as "not typed".
             p.Expect(typed || p.Faulted(), "a support not seen as typed");
         }},
        {"ExtensionServices GetPLMExtension",
         [](Probe& p) {
             VYRBaseUnknown_var reference = VYRModel::Reference("Host");
             // A decoy: it differs from the wanted extension only in its last argument and is
             // added first, so a lookup that took the first extension it met would return the
             // wrong one.
             VYRModel::Extension(reference, "PCCMemRZMReference", "PLMCoreReference");
             VYRBaseUnknown_var wanted = VYRModel::Extension(reference, "PCCMemRZMReference", "PLMEnsRefSupport");
             Held found;
             HRESULT status = kUnanswered;
             if (!p.Call([&] {
                     status = VYREnsSharedExtensionServices::GetPLMExtension(reference, found.p, IID_VYRIEnsFactory);
                 }))
                 return;
             // The answer is the status of the last call made: any, when nothing was found.
             if (found.p) {
                 // These two checks hold under a failure as well: the lookup may then find
                 // nothing, but it may not hand out the decoy, nor the right extension with a
                 // failing status.
                 p.Expect(SUCCEEDED(status), "an extension handed out with a failure");
                 p.Expect(SameObject(found.p, wanted), "another extension than the qualifying one");
             }
             // Only a run without a failure has to find the extension.
             if (!p.Faulted()) p.Expect(status == S_OK && found.p, "the qualifying extension not found");
         }},
        {"ExtensionServices assignments",
         [](Probe& p) {
             bool same = false;
             if (!p.Call([&] {
                     VYREnsSharedExtensionServices first, second;
                     // Assigns from a named object, then from a temporary, and compares addresses
                     // each time, so an operator that returned a copy or another object would be
                     // seen.
                     same = &(first = second) == &first && &(first = VYREnsSharedExtensionServices()) == &first;
                 }))
                 return;
             p.Expect(same, "an assignment did not answer its object");
         }},
        {"ModelerInitialisation Initialise",
         [](Probe& p) {
             HRESULT status = kUnanswered;
             // The initialisation is reached through the platform by the dictionary's name, and
             // its status is what the platform call answers.
             if (!p.Call([&] { status = VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary"); }))
                 return;
             // A failed registration of the editor's properties may still end in S_OK, as this
             // operation's row in the table allows; the other failures must show as one of these
             // statuses.
             p.Status(status, S_OK, {E_FAIL, E_NOINTERFACE, E_OUTOFMEMORY, kPassedOn});
         }},

        Binding<VYRIEnsAlreadyExtended_var>("Binding AlreadyExtended",
                                            [](const SupportFixture& s) {
                                                // The interface is asked of the extension itself,
                                                // not of the reference that carries it.
                                                return VYRModel::Extension(s.reference, "PCCMemPLMEnsRefSupport",
                                                                           "PLMEnsRefSupport");
                                            }),
        Binding<VYRIEnsEquipment_var>("Binding Equipment",
                                      [](const SupportFixture&) { return VYRModel::EquipmentReference("Pump"); }),
        Binding<VYRIEnsFactory_var>("Binding Factory",
                                    [](const SupportFixture&) { return VYRModel::Reference("Plain"); }),
        Binding<VYRIEnsSupportDefinition_var>("Binding SupportDefinition",
                                              [](const SupportFixture& s) { return s.reference; }),
        Binding<VYRIEscAdvancedSection_var>("Binding AdvancedSection",
                                            [](const SupportFixture& s) { return s.Port(PointName(1)); }),
        Binding<VYRIEscProfiledSection_var>("Binding ProfiledSection",
                                            [](const SupportFixture& s) { return s.Port(ProfiledName(1)); }),
        Binding<VYRIEscSupportReference_var>("Binding SupportReference",
                                             [](const SupportFixture& s) { return s.reference; }),
        Binding<VYRIEscSupportInstance_var>("Binding SupportInstance",
                                            [](const SupportFixture& s) { return VYRModel::Instance(s.reference); }),
        Binding<VYRIEscSupportOccurrence_var>(
            "Binding SupportOccurrence",
            [](const SupportFixture& s) { return VYRModel::Occurrence({VYRModel::Instance(s.reference)}); }),
        Binding<VYRIEscSupportManagement_var>("Binding SupportManagement",
                                              [](const SupportFixture& s) { return s.reference; }),
    };
}

// Operations() is evaluated when the tests are registered, before any of them runs, so the list
// must hold only names and functions; a model object made there would not belong to any test's
// set-up.
INSTANTIATE_TEST_SUITE_P(Equipment, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
