/*
 * Ties the loaded module and its session to one object's lifetime, so that a failed start and a
 * normal end release them through the same Close.
 */
#include "HostSession.h"

#include <cstdlib>
#include <filesystem>

#include "HostError.h"
#include "StatusName.h"
#include "VYRModuleLoader.h"
#include "VYRPLMClientCore.h"
#include "VYRSession.h"

std::string HostSession::ModulePath(const std::string& option)
{
    if (!option.empty()) return option;
    if (const char* fromEnvironment = std::getenv("VYR_MODULE"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "libVYREnsSharedModeler.so";
    // /opt/host/bin/tool gives /opt/host/lib/libVYREnsSharedModeler.so: one parent_path drops the
    // file name, the other drops bin.
    return (executable.parent_path().parent_path() / "lib" / "libVYREnsSharedModeler.so").string();
}

HostSession::HostSession(const std::string& modulePath)
{
    std::string error;
    _Module = VYRModuleLoader::Load(modulePath, error);
    if (!_Module) throw HostError(modulePath + ": the module cannot be loaded: " + error);
    _Session = std::make_unique<VYRSession>();
    HRESULT status = VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary");
    if (FAILED(status)) {
        // The destructor does not run when the constructor throws, so the module must be unloaded
        // here.
        Close();
        throw HostError(modulePath + ": the client core could not initialise PLMEquipmentsAndSystemsDictionary (" +
                        StatusName::Of(status) + ")");
    }
}

HostSession::~HostSession() { Close(); }

// Repeating it is harmless, since both pointers are null after the first call.
void HostSession::Close()
{
    _Session.reset();
    if (_Module) VYRModuleLoader::Unload(_Module);
    _Module = nullptr;
}
