// The platform calls each benchmarked operation makes, by kind and by operation: what the module
// controls on any platform, counted from the call journal (a gated call journals its bare name;
// the platform's other journal lines are counted by their first word). Prints the table, or with
// --check FILE compares it with the one kept in FILE and prints every line that differs.
//
//   vyr_bench_budgets                  the table on standard output
//   vyr_bench_budgets --check FILE     exit status 1 when the calls differ from FILE's
//
// The program does not link the module: it loads it with the platform's loader under the journal,
// and reaches the support definition through its extension, as a caller of the platform does.
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMPorts.h"
#include "VYRJournal.h"
#include "VYRModel.h"
#include "VYRModuleLoader.h"

namespace {

// The kind of a platform call, from its name.
std::string KindOf(const std::string& call)
{
    auto has = [&call](const char* text) { return call.find(text) != std::string::npos; };
    if (call == "QueryInterface") return "query";
    if (has("::ListPorts") || has("VYRIPLMObjectIterator::")) return "listing";
    if (has("::GetPortByName")) return "look-up";
    if (has("VYRListValVYRUnicodeString::")) return "string-search";
    if (has("::CreatePort") || has("::RemovePortByName")) return "port";
    if (has("VYRMath") || has("VYRPlane::") || has("GSM") || has("Mf3D") || has("::GetGeometry") ||
        has("VYRISpecObject") || has("Geometrical"))
        return "geometry";
    if (has("VYRIPLOInfo") || has("VYREsbLinkServices::")) return "plo";
    if (has("VYRIPLMPort::") || has("VYRIAssemblyUpdateActor::")) return "port-read";
    return "other";
}

typedef std::map<std::string, int> Calls;

// The calls the action makes when nothing fails.
template <class Action>
Calls CallsOf(const Action& action)
{
    VYRJournal::Start();
    action();
    VYRJournal::Stop();
    Calls calls;
    for (const std::string& entry : VYRJournal::Entries()) {
        const std::size_t space = entry.find(' ');
        if (space == std::string::npos)
            ++calls[entry];
        else
            ++calls["journal " + entry.substr(0, space)];
    }
    return calls;
}

struct Budget {
    std::string operation;
    Calls calls;
};

void AddTo(std::vector<Budget>& budgets, const std::string& operation, const Calls& calls)
{
    budgets.push_back({operation, calls});
}

// Binds the management extension and adds section k + 1 with a base plane (the benchmarked
// addition), on a support the module built with k sections and `others` further ports.
void AddSectionBudget(std::vector<Budget>& budgets, const std::string& operation, int k, int others)
{
    bench::BenchSession session;
    bench::PublishedSupport support = bench::MakeSupportThroughModule("Tray", k);
    if (!support.reference) {
        std::cerr << operation << ": the support could not be built\n";
        return;
    }
    VYRBaseUnknown_var outputPlane = k > 0 ? support.outputPlane : bench::MakeOutputPlane(support.part);
    bench::SectionElements added = bench::MakeSectionElements(support.part, k + 1);
    for (int n = 1; n <= others; ++n) {
        VYRBaseUnknown_var point = VYRModel::Point(support.part, VYRMathVector(n, 1, 0));
        VYRModel::Publish(support.reference, ("Fixing." + std::to_string(n)).c_str(), point);
    }
    HRESULT status = E_FAIL;
    Calls calls = CallsOf([&] {
        VYRIEscSupportManagement_var management(support.reference);
        VYRBaseUnknown_var section;
        if (management)
            status =
                management->AddAdvancedSection(added.point, added.entryPlane, outputPlane, added.basePlane, section);
    });
    if (status != S_OK) std::cerr << operation << ": the addition failed\n";
    AddTo(budgets, operation, calls);
}

// The calls of the definition's load of a support with k sections (the loaded count checked).
void AddLoadBudget(std::vector<Budget>& budgets, const std::string& operation, const bench::PublishedSupport& support,
                   int k)
{
    int sections = -1;
    Calls calls = CallsOf([&] {
        VYRIEnsSupportDefinition_var definition(support.reference);
        if (definition) sections = definition->GetNumberOfSections();
    });
    if (sections != k) std::cerr << operation << ": " << sections << " sections loaded\n";
    AddTo(budgets, operation, calls);
}

// Binds the support definition on a support whose k sections are published (in order, or
// shuffled), with `others` further ports, which loads the definition, and releases it.
void LoadBudget(std::vector<Budget>& budgets, const std::string& operation, int k, bool shuffled, int others)
{
    bench::BenchSession session;
    bench::PublishedSupport support = bench::MakePublishedSupport("Tray", k, shuffled);
    for (int n = 1; n <= others; ++n) {
        VYRBaseUnknown_var point = VYRModel::Point(support.part, VYRMathVector(n, 1, 0));
        VYRModel::Publish(support.reference, ("Fixing." + std::to_string(n)).c_str(), point);
    }
    AddLoadBudget(budgets, operation, support, k);
}

void LoadModuleBuiltBudget(std::vector<Budget>& budgets, const std::string& operation, int k)
{
    bench::BenchSession session;
    bench::PublishedSupport support = bench::MakeSupportThroughModule("Tray", k);
    AddLoadBudget(budgets, operation, support, k);
}

void BindingBudgets(std::vector<Budget>& budgets)
{
    bench::BenchSession session;
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    AddTo(budgets, "binding_first", CallsOf([&] { VYRIEscSupportReference_var first(support); }));
    VYRIEscSupportReference_var alive(support);
    AddTo(budgets, "binding_alive", CallsOf([&] { VYRIEscSupportReference_var again(support); }));
    AddTo(budgets, "binding_native", CallsOf([&] { VYRIPLMPorts_var ports(support); }));
}

std::string Table(const std::vector<Budget>& budgets)
{
    std::ostringstream table;
    for (const Budget& budget : budgets) {
        std::map<std::string, int> byKind;
        int total = 0;
        for (const auto& [call, count] : budget.calls) {
            const std::string kind = call.rfind("journal ", 0) == 0 ? "journal" : KindOf(call);
            byKind[kind] += count;
            if (kind != "journal") total += count;
        }
        table << budget.operation << " calls " << total << "\n";
        for (const auto& [kind, count] : byKind) table << budget.operation << " kind " << kind << " " << count << "\n";
        for (const auto& [call, count] : budget.calls)
            table << budget.operation << " call " << call << " " << count << "\n";
    }
    return table.str();
}

std::vector<std::string> Lines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string checked;
    if (argc == 3 && std::string(argv[1]) == "--check") {
        checked = argv[2];
    } else if (argc != 1) {
        std::cerr << "usage: vyr_bench_budgets [--check FILE]\n";
        return 2;
    }

    std::vector<Budget> budgets;
    std::string error;
    void* module = nullptr;
    AddTo(budgets, "module_load", CallsOf([&] { module = VYRModuleLoader::Load(VYR_MODULE_PATH, error); }));
    if (!module) {
        std::cerr << "cannot load the module: " << error << "\n";
        return 1;
    }

    BindingBudgets(budgets);
    for (int k : {0, 1, 8}) AddSectionBudget(budgets, "add_section_k" + std::to_string(k), k, 0);
    // One section among other ports: what each port that is not the addition's own costs.
    for (int others : {100, 1000})
        AddSectionBudget(budgets, "add_section_k1_among_" + std::to_string(others), 1, others);
    for (int k : {1, 9, 1000}) LoadBudget(budgets, "load_definition_k" + std::to_string(k), k, false, 0);
    LoadBudget(budgets, "load_definition_shuffled_k1000", 1000, true, 0);
    for (int others : {100, 1000})
        LoadBudget(budgets, "load_definition_k1_among_" + std::to_string(others), 1, false, others);
    for (int k : {1, 9}) LoadModuleBuiltBudget(budgets, "load_definition_module_k" + std::to_string(k), k);
    const std::string table = Table(budgets);

    if (checked.empty()) {
        std::cout << table;
        return 0;
    }
    std::ifstream file(checked);
    if (!file) {
        std::cerr << "cannot read " << checked << "\n";
        return 2;
    }
    std::istringstream measured(table);
    const std::vector<std::string> kept = Lines(file);
    const std::vector<std::string> now = Lines(measured);
    if (kept == now) {
        std::cout << "the module's calls match " << checked << "\n";
        return 0;
    }
    // Lines kept but no longer made, then lines made but not kept.
    std::map<std::string, int> difference;
    for (const std::string& line : kept) --difference[line];
    for (const std::string& line : now) ++difference[line];
    std::cout << "the module's calls differ from " << checked << " (- kept, + now):\n";
    for (const auto& [line, count] : difference)
        if (count != 0) std::cout << (count < 0 ? "- " : "+ ") << line << "\n";
    std::cout << "if the change is meant, write the table anew: vyr_bench_budgets > " << checked << "\n";
    return 1;
}
