#include "VYRModuleLoader.h"

#include <dlfcn.h>

#include <fstream>
#include <sstream>

#include "VYRRegistry.h"

namespace {

// What the loader hands out: the library and the tag of every registration made while it loaded.
struct VYRLoadedModule {
    void* Library = nullptr;
    std::string Path;
};

// Tags registrations with the module while its initialisers run, on every path.
class VYRLoadingScope {
public:
    explicit VYRLoadingScope(const void* module) : _Previous(VYRRegistry::Get().Loading())
    {
        VYRRegistry::Get().SetLoading(module);
    }
    ~VYRLoadingScope() { VYRRegistry::Get().SetLoading(_Previous); }
    VYRLoadingScope(const VYRLoadingScope&) = delete;
    VYRLoadingScope& operator=(const VYRLoadingScope&) = delete;

private:
    const void* _Previous;
};

void Discard(VYRLoadedModule* module)
{
    VYRRegistry::Get().Forget(module);
    if (module->Library) dlclose(module->Library);
    delete module;
}

// Reads "ImplementationClass PreconditionFunction" lines and resolves each function in the library.
bool ReadDescriptor(VYRLoadedModule* module, std::string& error)
{
    std::string path = VYRModuleLoader::DescriptorPath(module->Path);
    std::ifstream descriptor(path);
    if (!descriptor) {
        error = "cannot read the descriptor " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(descriptor, line)) {
        ++number;
        std::istringstream words(line);
        std::string implementation, function, extra;
        if (!(words >> implementation) || implementation[0] == '#') continue;
        if (!(words >> function) || (words >> extra)) {
            error = path + ":" + std::to_string(number) + ": expected \"ImplementationClass PreconditionFunction\"";
            return false;
        }
        void* symbol = dlsym(module->Library, function.c_str());
        if (!symbol) {
            error = "precondition " + function + " of " + implementation + " not found in " + module->Path;
            return false;
        }
        VYRRegistry::Get().Preconditions[implementation] = {reinterpret_cast<VYRPreconditionFunction>(symbol), module};
    }
    return true;
}

}  // namespace

void* VYRModuleLoader::Load(const std::string& libraryPath, std::string& error)
{
    error.clear();
    auto* module = new VYRLoadedModule();
    module->Path = libraryPath;
    {
        VYRLoadingScope loading(module);
        module->Library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!module->Library) {
        const char* reason = dlerror();
        error = reason ? reason : ("cannot load " + libraryPath);
        Discard(module);
        return nullptr;
    }
    if (!ReadDescriptor(module, error)) {
        Discard(module);
        return nullptr;
    }
    return module;
}

// Forgets what the module registered before its code goes away, so that nothing points into it
// and loading it again registers afresh; dlclose then runs its registered destructions.
void VYRModuleLoader::Unload(void* module)
{
    if (!module) return;
    Discard(static_cast<VYRLoadedModule*>(module));
}

std::string VYRModuleLoader::DescriptorPath(const std::string& libraryPath)
{
    std::size_t slash = libraryPath.find_last_of('/');
    std::string directory = slash == std::string::npos ? std::string() : libraryPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? libraryPath : libraryPath.substr(slash + 1);
    if (name.rfind("lib", 0) == 0) name = name.substr(3);
    std::size_t extension = name.find(".so");
    if (extension != std::string::npos) name = name.substr(0, extension);
    return directory + name + ".dsc";
}
