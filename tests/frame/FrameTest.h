// Support of the frame tests. This program does not link the module: it loads it with the
// platform's loader, so that loading and unloading can be watched through the journal, and
// reaches the module's exports by name.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VYRAudit.h"
#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRModuleLoader.h"
#include "VYRModuleLoading.h"
#include "VYRSession.h"
#include "VYRSessionTest.h"
#include "VYRTestHandles.h"

// The module's library, loaded on demand and kept loaded, except by the tests that unload it.
class ModuleLibrary {
public:
    static void* Handle()
    {
        if (!handle_) handle_ = vyrtest::LoadModuleOrAbort();
        return handle_;
    }

    static bool IsLoaded() { return handle_ != nullptr; }

    static void Unload()
    {
        if (!handle_) return;
        VYRModuleLoader::Unload(handle_);
        handle_ = nullptr;
    }

    // An exported symbol of the module by its (mangled) name, or null. The loader's handle is its
    // own; the library's is looked up without loading it again, and given back at once so that
    // unloading still unloads.
    template <class T>
    static T Symbol(const std::string& name)
    {
        Handle();
        void* library = dlopen(VYR_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
        if (!library) return nullptr;
        void* symbol = dlsym(library, name.c_str());
        dlclose(library);
        return reinterpret_cast<T>(symbol);
    }

private:
    static inline void* handle_ = nullptr;
};

using CreationFunction = VYRBaseUnknown* (*)(VYRBaseUnknown*, VYRBaseUnknown*);
using PreconditionFunction = int (*)(VYRBaseUnknown*);

// The mangled name of a static data member, "Class::member".
inline std::string MemberSymbol(const std::string& className, const std::string& member)
{
    return "_ZN" + std::to_string(className.size()) + className + std::to_string(member.size()) + member + "E";
}

// The identifier of the module's marker interface, as other modules write it.
inline const IID kMarkerIid = {0xAE136443, 0x2448, 0x41BE, {0xB3, 0x4C, 0xB5, 0xFA, 0x9F, 0x04, 0xF5, 0x87}};

// Each test runs with the module loaded and a fresh session, and ends by checking that the
// session's destruction left nothing alive.
class FrameTest : public VYRSessionTest {
protected:
    void SetUp() override
    {
        ModuleLibrary::Handle();
        VYRSessionTest::SetUp();
    }

    void TearDown() override
    {
        VYRJournal::RecordStrings(false);
        VYRSessionTest::TearDown();
    }
};

using vyrtest::Adopt;

// The object asked for an interface by identifier, as the platform's callers do; null when absent.
inline VYRBaseUnknown_var Query(const VYRBaseUnknown_var& object, const IID& iid)
{
    if (!object) return VYRBaseUnknown_var();
    void* answer = nullptr;
    if (FAILED(object->QueryInterface(iid, &answer))) return VYRBaseUnknown_var();
    return Adopt(static_cast<VYRBaseUnknown*>(answer));
}

// The module's dictionary entries, in registration order.
struct ModuleEntry {
    const char* interfaceName;
    const char* implementation;
    const char* lateType;
    std::vector<const char*> furtherTypes;
    const char* creation;
};

inline const std::vector<ModuleEntry>& ModuleEntries()
{
    static const std::vector<ModuleEntry> entries = {
        {"VYRIEnsAlreadyExtended",
         "VYREEnsAlreadyExtended",
         "PCCMemPLMEnsRefEquipment",
         {"PCCMemPLMEnsRefSupport", "PCCMemSharedEquipmentPart", "PCCMemSharedSupportPart"},
         "CreateBOAVYRIEnsAlreadyExtendedVYREEnsAlreadyExtended"},
        {"VYRIEnsEquipment",
         "VYREEnsEquipment",
         "PCCMemPLMEnsRefEquipment",
         {"PCCMemSharedEquipmentPart", "PCCMemRZMReference"},
         "CreateBOAVYRIEnsEquipmentVYREEnsEquipment"},
        {"VYRIEnsFactory", "VYREEnsFactory", "PCCMemRZMReference", {}, "CreateBOAVYRIEnsFactoryVYREEnsFactory"},
        {"VYRIEnsSupportDefinition",
         "VYREEnsSupportDefinition",
         "PCCMemRZMReference",
         {"PCCMemRZMInstance", "RZMOccurrence"},
         "CreateBOAVYRIEnsSupportDefinitionVYREEnsSupportDefinition"},
        {"VYRIEscAdvancedSection",
         "VYREEscAdvancedSection",
         "PCCMemRZMPort",
         {},
         "CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection"},
        {"VYRIEscProfiledSection",
         "VYREEscProfiledSection",
         "PCCMemRZMPort",
         {},
         "CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection"},
        {"VYRIEscSupportInstance",
         "VYREEscSupportInstance",
         "PCCMemRZMInstance",
         {},
         "CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance"},
        {"VYRIEscSupportManagement",
         "VYREEscSupportManagement",
         "PCCMemRZMReference",
         {},
         "CreateBOAVYRIEscSupportManagementVYREEscSupportManagement"},
        {"VYRIEscSupportOccurrence",
         "VYREEscSupportOccurrence",
         "RZMOccurrence",
         {},
         "CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence"},
        {"VYRIEscSupportReference",
         "VYREEscSupportReference",
         "PCCMemRZMReference",
         {},
         "CreateBOAVYRIEscSupportReferenceVYREEscSupportReference"},
        {"VYRIPLMClientCoreModelerInitialisation",
         "VYREnsModelerInit",
         "PLMEquipmentsAndSystemsDictionary_INIT",
         {},
         "CreateBOAVYRIPLMClientCoreModelerInitialisationVYREnsModelerInit"},
    };
    return entries;
}

// The shared name constants and the support publication prefixes, in construction order.
struct ModuleConstant {
    const char* className;
    const char* member;
    const char* value;
};

inline const std::vector<ModuleConstant>& ModuleConstants()
{
    static const std::vector<ModuleConstant> constants = {
        {"VYREnsNames", "PackageSharedEquipment", "PLMEquipmentsAndSystemsDictionary"},
        {"VYREnsNames", "PackageExtElectricalProperties", "PLMEnsLogical"},
        {"VYREnsNames", "PackageElectricalPhysical", "PLMElectricalDictionary"},
        {"VYREnsNames", "ExtensionEquipment", "PLMEnsRefEquipment"},
        {"VYREnsNames", "ExtensionSupport", "PLMEnsRefSupport"},
        {"VYREnsNames", "ExtensionElectricalProperties", "PLMEnsElectricalProperties"},
        {"VYREnsNames", "ClassSectionRoutingPort", "SectionRoutingPort"},
        {"VYREnsNames", "AttributePLMSubType", "V_Ens_SubType"},
        {"VYREnsNames", "AttributePLMNominalPower", "V_Ens_NominalPower"},
        {"VYREnsNames", "AttributePLMFirstDimension", "V_Height"},
        {"VYREnsNames", "AttributePLMSecondDimension", "V_Width"},
        {"VYREnsNames", "AttributePLMSupportDepth", "V_Depth"},
        {"VYREnsNames", "AttributePLMProfileShape", "V_Shape"},
        {"VYREnsNames", "AttributePLMSectionArrangement", "V_SectionArrangement"},
        {"VYREnsNames", "DisciplineEquipment", "SharedEquipmentPart"},
        {"VYREnsNames", "DisciplineSupport", "SharedSupportPart"},
        {"VYREnsNames", "Discipline", "V_discipline"},
        {"VYREnsSupportDefinition", "_EntryPointPrefix", "QEFSUPPORT-RefPoint"},
        {"VYREnsSupportDefinition", "_EntryPlanePrefix", "QEFSUPPORT-RefPlane1"},
        {"VYREnsSupportDefinition", "_EntryLinePrefix", "QEFSUPPORT-RefLine"},
        {"VYREnsSupportDefinition", "_BasePlanePrefix", "QEFSUPPORT-RefBasePlane"},
        {"VYREnsSupportDefinition", "_OutputPlanePrefix", "QEFSUPPORT-RefPlane2"},
        {"VYREnsSupportDefinition", "_Separator", "."},
    };
    return constants;
}
