// Loads the platform library and then the module with dlopen, from a program that links neither,
// as a language binding or another plug-in host would; answers 0 when both load and work.
//
//   vyr_dlopen_probe PLATFORM_LIBRARY MODULE_LIBRARY
#include <dlfcn.h>

#include <cstdio>

namespace {

int Fail(const char* step)
{
    const char* reason = dlerror();
    std::fprintf(stderr, "%s: %s\n", step, reason ? reason : "no reason given");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vyr_dlopen_probe PLATFORM_LIBRARY MODULE_LIBRARY\n");
        return 2;
    }
    void* platform = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (!platform) return Fail("loading the platform");

    // A suspension of the fault gate lives in the platform's per-thread state: making one and
    // ending it reaches that state in a library loaded at run time.
    typedef void (*Member)(void*);
    auto begin = reinterpret_cast<Member>(dlsym(platform, "_ZN12VYRFaultGate10SuspensionC1Ev"));
    auto end = reinterpret_cast<Member>(dlsym(platform, "_ZN12VYRFaultGate10SuspensionD1Ev"));
    if (!begin || !end) return Fail("finding the fault gate's suspension");
    unsigned char suspension[8] = {};
    begin(suspension);
    end(suspension);

    // Its static initialisers register the module's extensions with the platform just loaded.
    void* module = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!module) return Fail("loading the module");
    auto marker = reinterpret_cast<int (*)()>(dlsym(module, "InternalModuleMarker"));
    if (!marker) return Fail("finding the module's marker");
    if (marker() != 1) {
        std::fprintf(stderr, "the module's marker answered %d\n", marker());
        return 1;
    }
    auto precondition = reinterpret_cast<int (*)(void*)>(dlsym(module, "PLMEnsRefSupport_PreCond"));
    if (!precondition) return Fail("finding a precondition");
    if (precondition(nullptr) != 0) {
        std::fprintf(stderr, "a precondition held for no object\n");
        return 1;
    }

    if (dlclose(module) != 0) return Fail("unloading the module");
    if (dlclose(platform) != 0) return Fail("unloading the platform");
    std::printf("platform and module loaded with dlopen\n");
    return 0;
}
