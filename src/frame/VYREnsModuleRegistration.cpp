// Everything the library does while it loads, in one translation unit because the order is part
// of the module's contract and C++ fixes the order of initialisation only within one unit:
//
//   1-11  the dictionary entries of the eleven implementations;
//   12    the creator of the dictionary's initialisation object;
//   13-35 the shared name constants, then the support publication prefixes and separator;
//   36    the identifier entry of the marker interface;
//   37-38 the client-core key, then its registration under the dictionary's name.
//
// At unload the C++ runtime destroys the constants and the key in reverse order of construction
// (the key first). Dictionary entries, registrations and meta-classes are never destroyed here:
// they belong to the platform from the moment they are made.
#include <new>

#include "VYRDictionary.h"
#include "VYREnsExport.h"
#include "VYRError.h"
#include "VYREnsNames.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsSupportDefinition.h"
#include "VYRIEnsAlreadyExtended.h"
#include "VYRPLMClientCoreKeyCreation.h"
#include "VYRPLMClientCoreKeyRegistration.h"
#include "VYRPLMEnsSharedModelerKey.h"

#include "VYREEnsAlreadyExtended.h"
#include "VYREEnsEquipment.h"
#include "VYREEnsFactory.h"
#include "VYREEnsSupportDefinition.h"
#include "VYREEscAdvancedSection.h"
#include "VYREEscProfiledSection.h"
#include "VYREEscSupportInstance.h"
#include "VYREEscSupportManagement.h"
#include "VYREEscSupportOccurrence.h"
#include "VYREEscSupportReference.h"
#include "VYREnsDictionaryInit.h"
#include "VYREnsImplementationList.h"
#include "VYREnsModelerInit.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMClientCoreModelerInitialisation.h"

// The creation functions, each defined beside its implementation class.
#define VYREnsDeclareCreation(Interface, Class, Precondition)                                                          \
    VYRENS_API VYRBaseUnknown* VYREnsCreationFunction(Interface, Class)(VYRBaseUnknown*, VYRBaseUnknown*);

extern "C" {
VYREnsImplementations(VYREnsDeclareCreation)

    // Marks the library as one of this module's; nothing calls it.
    VYRENS_API int InternalModuleMarker()
{
    return 1;
}
}

namespace {

// One dictionary entry: the interface's meta-class is obtained first, then the implementation's
// (whose first retrieval creates it and declares its further late types).
template <class Interface, class Implementation>
VYRFillDictionary VYREnsDictionaryEntry(VYRCreateBOAFunction creation)
{
    VYRMetaClass* interfaceMeta = Interface::MetaObject();
    VYRMetaClass* implementationMeta = Implementation::MetaObject();
    return VYRFillDictionary(implementationMeta, interfaceMeta, creation, nullptr, 1);
}

// Steps 1 to 11, in the order of the list. The first entry also creates the marker interface's
// meta-class.
#define VYREnsDefineEntry(Interface, Class, Precondition)                                                              \
    VYRFillDictionary VYREnsEntry##Class =                                                                             \
        VYREnsDictionaryEntry<Interface, Class>(&VYREnsCreationFunction(Interface, Class));

VYREnsImplementations(VYREnsDefineEntry)

    // Step 12.
    [[maybe_unused]] const bool VYREnsInitCreatorRegistered = [] {
        VYRFillDictionary::RegisterFunctionCreation("PLMEquipmentsAndSystemsDictionary_INIT",
                                                    &VYREnsDictionaryInit::Create);
        return true;
    }();

}  // namespace

// Steps 13 to 29, in declaration order.
const VYRUnicodeString VYREnsNames::PackageSharedEquipment("PLMEquipmentsAndSystemsDictionary");
const VYRUnicodeString VYREnsNames::PackageExtElectricalProperties("PLMEnsLogical");
const VYRUnicodeString VYREnsNames::PackageElectricalPhysical("PLMElectricalDictionary");
const VYRUnicodeString VYREnsNames::ExtensionEquipment("PLMEnsRefEquipment");
const VYRUnicodeString VYREnsNames::ExtensionSupport("PLMEnsRefSupport");
const VYRUnicodeString VYREnsNames::ExtensionElectricalProperties("PLMEnsElectricalProperties");
const VYRUnicodeString VYREnsNames::ClassSectionRoutingPort(VYREnsPublicationScheme::ProfiledSectionPortType);
const VYRUnicodeString VYREnsNames::AttributePLMSubType("V_Ens_SubType");
const VYRUnicodeString VYREnsNames::AttributePLMNominalPower("V_Ens_NominalPower");
const VYRUnicodeString VYREnsNames::AttributePLMFirstDimension("V_Height");
const VYRUnicodeString VYREnsNames::AttributePLMSecondDimension("V_Width");
const VYRUnicodeString VYREnsNames::AttributePLMSupportDepth("V_Depth");
const VYRUnicodeString VYREnsNames::AttributePLMProfileShape("V_Shape");
const VYRUnicodeString VYREnsNames::AttributePLMSectionArrangement("V_SectionArrangement");
const VYRUnicodeString VYREnsNames::DisciplineEquipment("SharedEquipmentPart");
const VYRUnicodeString VYREnsNames::DisciplineSupport("SharedSupportPart");
const VYRUnicodeString VYREnsNames::Discipline("V_discipline");

// Steps 30 to 35, from the texts of the publication scheme (constant arrays, which need no
// initialisation of their own).
const VYRUnicodeString VYREnsSupportDefinition::_EntryPointPrefix(VYREnsPublicationScheme::EntryPointPrefix);
const VYRUnicodeString VYREnsSupportDefinition::_EntryPlanePrefix(VYREnsPublicationScheme::EntryPlanePrefix);
const VYRUnicodeString VYREnsSupportDefinition::_EntryLinePrefix(VYREnsPublicationScheme::EntryLinePrefix);
const VYRUnicodeString VYREnsSupportDefinition::_BasePlanePrefix(VYREnsPublicationScheme::BasePlanePrefix);
const VYRUnicodeString VYREnsSupportDefinition::_OutputPlanePrefix(VYREnsPublicationScheme::OutputPlaneName);
const VYRUnicodeString VYREnsSupportDefinition::_Separator(VYREnsPublicationScheme::Separator);

namespace {

// Step 36.
VYRFillDictionary VYREnsEntryMarkerIdentifier(IID_VYRIEnsAlreadyExtended, CLSID_VYRMetaClass,
                                              VYRIEnsAlreadyExtended::MetaObject(), nullptr);

}  // namespace

// A platform error raised by a call made while the library loads must not leave a static
// initialiser, which would end the process: the step is left undone and the dictionary's
// initialisation fails later instead.
namespace {

VYRString VYREnsCreateKey()
{
    try {
        return VYRPLMClientCoreKeyCreation();
    } catch (const VYRError&) {
        VYREnsDictionaryInit::LoadingLeftAStepUndone();
        return VYRString();
    }
}

}  // namespace

// Step 37.
const VYRString VYRPLMEnsSharedModelerKey::key = VYREnsCreateKey();

namespace {

// Step 38: only now does the key exist, so the registration receives it and never an empty string;
// without a key there is nothing to register. The registration is built in place and never
// destroyed.
struct VYREnsKeyRegistrationStep {
    alignas(VYRPLMClientCoreKeyRegistration) unsigned char Storage[sizeof(VYRPLMClientCoreKeyRegistration)];

    VYREnsKeyRegistrationStep()
    {
        if (VYREnsDictionaryInit::LoadingIncomplete()) return;
        try {
            new (Storage) VYRPLMClientCoreKeyRegistration(VYRString("PLMEquipmentsAndSystemsDictionary"),
                                                          VYRPLMEnsSharedModelerKey::key);
        } catch (const VYRError&) {
            VYREnsDictionaryInit::LoadingLeftAStepUndone();
        }
    }
};
VYREnsKeyRegistrationStep VYREnsKeyRegistration;

}  // namespace
