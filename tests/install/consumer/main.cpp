// Loads the installed module with the platform's loader, as the platform loads a plug-in, types a
// reference as a support through the platform's binding of VYRIEnsFactory, and reads back the
// discipline written, named by the module's exported names. Exits 0 when all of it held and
// nothing was left alive.
#include <cstdio>
#include <string>

#include "VYRAudit.h"
#include "VYREnsNames.h"
#include "VYRIEnsFactory.h"
#include "VYRModel.h"
#include "VYRModuleLoader.h"
#include "VYRPLMClientCore.h"
#include "VYRSession.h"

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "vyr_consumer: %s\n", what.c_str());
    return 1;
}

// Types a new reference as a support; answers what went wrong, or nothing.
std::string MakeSupport()
{
    VYRSession session;
    if (FAILED(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")))
        return "the dictionary was not initialised";
    VYRBaseUnknown_var reference = VYRModel::Reference("Tray");
    VYRIEnsFactory_var factory(reference);
    if (!factory) return "VYRIEnsFactory is not bound on a reference";
    if (factory->MakeSupport(nullptr) != S_OK) return "MakeSupport failed";
    const std::string discipline = VYRModel::GetString(reference, VYREnsNames::Discipline.ConvertToChar());
    if (discipline != VYREnsNames::DisciplineSupport.ConvertToChar()) return "discipline written: " + discipline;
    return {};
}

}  // namespace

int main()
{
    const int alive = VYRAudit::LiveCount();
    std::string error;
    void* module = VYRModuleLoader::Load(VYR_MODULE_PATH, error);
    if (!module) return Fail(std::string("cannot load ") + VYR_MODULE_PATH + ": " + error);
    const std::string failure = MakeSupport();
    VYRModuleLoader::Unload(module);
    if (!failure.empty()) return Fail(failure);
    if (VYRAudit::LiveCount() != alive) return Fail("left alive:\n" + VYRAudit::Report());
    std::printf("vyr_consumer: %s loaded, a reference typed as a support\n", VYR_MODULE_PATH);
    return 0;
}
