// The library exports its contract and nothing else of the module.
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "FrameTest.h"

namespace {

// Falls back to the name as given when it is not a mangled C++ name, so a plain export such as
// InternalModuleMarker passes through unchanged and can still be compared and printed.
std::string Demangle(const std::string& name)
{
    int status = 0;
    // With no output buffer given, the demangler allocates the text with malloc; it is therefore
    // copied into a string and released with free, not delete.
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !text) return name;
    std::string demangled(text);
    std::free(text);
    return demangled;
}

// The names that `nm -D --defined-only` lists for the library.
std::vector<std::string> ExportedNames()
{
    // The list stays empty when the command cannot be started or prints nothing. Both tests assert
    // that it is not empty, because the search for unwanted exports would otherwise pass without
    // having looked at a single name.
    std::vector<std::string> names;
    const std::string command = std::string("nm -D --defined-only '") + VYR_MODULE_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // The name is what follows the last space: "0000000000001130 T InternalModuleMarker" gives
        // "InternalModuleMarker". A line without a space holds no symbol and is skipped.
        const std::size_t space = text.rfind(' ');
        if (space != std::string::npos) names.push_back(text.substr(space + 1));
    }
    pclose(pipe);
    return names;
}

const std::set<std::string>& ExportedFunctions()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // The creation functions come from ModuleEntries(), so an entry added there is at once
    // required by the first test and allowed by the second.
    static const std::set<std::string> functions = [] {
        std::set<std::string> names;
        for (const ModuleEntry& entry : ModuleEntries()) names.insert(entry.creation);
        for (const char* name :
             {"EnsEquipment_Reference_Cond", "PLMEnsRefSupport_PreCond", "EscAdvancedSection_PreCond",
              "EscProfiledSection_PreCond", "EscSupportInstance_PreCond", "EscSupportOccurrence_PreCond",
              "EscSupportManagementRef_PreCond", "EscSupportReferenceRef_PreCond", "InternalModuleMarker",
              "IID_VYRIEnsAlreadyExtended"})
            names.insert(name);
        return names;
    }();
    return functions;
}

// The classes whose members the library exports.
const std::vector<std::string> kExportedClasses = {
    "VYRIEnsAlreadyExtended",         "VYRIEnsAlreadyExtended_var",    "VYREnsNames",
    "VYRPLMEnsSharedModelerKey",      "VYREnsSharedExtensionServices", "VYREnsSupportSection",
    "VYRListPtrVYREnsSupportSection", "VYREnsSupportDefinition",       "VYREnsServices"};

// Searching backwards from position 0 can match at the very start alone, so the comparison with 0
// is a prefix test. The same idiom is used in the functions below.
bool IsCoverageRuntimeSymbol(const std::string& mangled) { return mangled.rfind("__gcov_", 0) == 0; }

// Symbols that the linker or the C++ standard library places in every shared object, and those of
// the instrumentation of sanitizer and coverage builds.
bool IsRuntimeSymbol(const std::string& mangled, bool coverageBuild)
{
    static const std::set<std::string> linker = {"_init", "_fini", "__bss_start", "_edata", "_end"};
    if (linker.count(mangled)) return true;
    // AddressSanitizer's one-definition-rule markers and the coverage runtime; the latter also
    // exports a helper of its own without a prefix.
    if (mangled.rfind("__odr_asan", 0) == 0 || IsCoverageRuntimeSymbol(mangled)) return true;
    // This name has no prefix to tell it by, so it is let through just when the library also
    // exports a "__gcov_" symbol. In an ordinary build it would be reported.
    if (coverageBuild && mangled == "mangle_path") return true;
    // The standard library's namespaces std and __gnu_cxx (whose templates clang instantiates with
    // the library's default visibility).
    for (const char* prefix : {"_ZNSt", "_ZNKSt", "_ZSt", "_ZTISt", "_ZTSSt", "_ZTVSt", "_ZGVZNSt", "_ZZNSt", "_ZZNKSt",
                               "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx"})
        if (mangled.rfind(prefix, 0) == 0) return true;
    // A module function that merely takes a standard type as a parameter also ends here, because
    // its mangled name begins with its own scope and not with one of the prefixes above.
    return false;
}

bool BelongsToAnExportedClass(const std::string& mangled)
{
    // The comparison is made on the readable name, where the class comes first once the words
    // before it are cut: "vtable for VYREnsNames" becomes "VYREnsNames".
    std::string name = Demangle(mangled);
    for (const char* prefix :
         {"vtable for ", "typeinfo for ", "typeinfo name for ", "non-virtual thunk to ", "virtual thunk to "})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    for (const std::string& cls : kExportedClasses) {
        // Equality catches the vtable and type information, of which just the class name is left.
        if (name == cls) return true;
        // The "::" keeps a class from covering another whose name starts the same:
        // VYRIEnsAlreadyExtended does not match a member of VYRIEnsAlreadyExtended_var, which
        // needs its own entry in the list.
        if (name.rfind(cls + "::", 0) == 0) return true;
    }
    return false;
}

TEST(ExportTest, TheLibraryExportsItsFunctionsAndData)
{
    const std::vector<std::string> names = ExportedNames();
    ASSERT_FALSE(names.empty());
    const std::set<std::string> exported(names.begin(), names.end());
    for (const std::string& name : ExportedFunctions()) EXPECT_TRUE(exported.count(name)) << name;
    for (const char* member :
         {"_ZN22VYRIEnsAlreadyExtended11meta_objectE", "_ZN22VYRIEnsAlreadyExtended10MetaObjectEv",
          "_ZN22VYRIEnsAlreadyExtended7ClassIdEv", "_ZN22VYRIEnsAlreadyExtended9ClassNameEv",
          "_ZN26VYRIEnsAlreadyExtended_var8__CastToEP14VYRBaseUnknown", "_ZN25VYRPLMEnsSharedModelerKey3keyE",
          "_ZN11VYREnsNamesC2ERKS_", "_ZN11VYREnsNamesaSERKS_"})
        EXPECT_TRUE(exported.count(member)) << Demangle(member);
    // MemberSymbol puts the length before each part of the name: VYREnsNames and Discipline give
    // "_ZN11VYREnsNames10DisciplineE".
    for (const ModuleConstant& constant : ModuleConstants())
        EXPECT_TRUE(exported.count(MemberSymbol(constant.className, constant.member))) << constant.member;
}

TEST(ExportTest, NothingElseOfTheModuleIsExported)
{
    const std::vector<std::string> names = ExportedNames();
    ASSERT_FALSE(names.empty());
    // Decided from the whole list before the loop, since the coverage symbols may come after the
    // name that depends on them.
    const bool coverageBuild = std::any_of(names.begin(), names.end(), IsCoverageRuntimeSymbol);
    for (const std::string& name : names) {
        if (ExportedFunctions().count(name) || IsRuntimeSymbol(name, coverageBuild) || BelongsToAnExportedClass(name))
            continue;
        // A non-fatal failure, so one run lists every unexpected export.
        ADD_FAILURE() << "exported: " << Demangle(name) << " (" << name << ")";
    }
}

}  // namespace
