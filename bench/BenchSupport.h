// What the benchmarks share: the module loaded as the platform loads it, a session per benchmark
// run that checks it left nothing alive, the supports they measure on, and the platform's own
// minimum way of publishing an element (the baselines).
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRMathVector.h"
#include "VYRPlatformTypes.h"
#include "VYRSession.h"
#include "VYRTypes.h"

namespace bench {

// Loads the module once for the whole program with the platform's loader; aborts when it cannot.
void LoadModule();

// A fresh session for one run of a benchmark function. Finish() destroys it and marks the run as
// failed when an object is left alive, so a leak cannot pass for a fast result.
class BenchSession {
public:
    BenchSession();
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;
    void Finish(benchmark::State& state);
    // Destroys the session; answers whether it left nothing alive.
    bool Close();

private:
    int baseline_;
    std::unique_ptr<VYRSession> session_;
};

// The elements of one advanced section at x: entry point, entry plane across x, entry line along
// z and base plane z = 0, each a feature of the part.
struct SectionElements {
    VYRBaseUnknown_var point;
    VYRBaseUnknown_var entryPlane;
    VYRBaseUnknown_var entryLine;
    VYRBaseUnknown_var basePlane;
};
SectionElements MakeSectionElements(const VYRBaseUnknown_var& part, double x);
// The output plane y = 5 of a support.
VYRBaseUnknown_var MakeOutputPlane(const VYRBaseUnknown_var& part);

// A support reference (typed by its discipline) whose definition holds k sections, each with all
// four elements published, plus the output plane: 4k + 1 ports.
struct PublishedSupport {
    VYRBaseUnknown_var reference;
    VYRBaseUnknown_var part;
    VYRBaseUnknown_var outputPlane;  // null when k is 0
    std::vector<SectionElements> sections;
};
// With shuffled, the same ports are published in an order drawn once (fixed seed) instead of
// section by section.
PublishedSupport MakePublishedSupport(const char* name, int k, bool shuffled = false);
inline int PortsOfSupport(int k) { return 4 * k + 1; }
// A plain reference typed as a support by the module, its k sections (each on a base plane) added
// through support management, as a user builds one: 3 ports per section, the output plane's 4th.
// Its reference is null when the module refused a step.
PublishedSupport MakeSupportThroughModule(const char* name, int k);
inline int PortsOfModuleSupport(int k) { return k > 0 ? 3 * k + 1 : 0; }
// Types a plain reference as a support the way the platform's callers do: a string parameter of
// the discipline from the volatile factory, set as an application property.
bool TypeAsSupportDirectly(const VYRBaseUnknown_var& reference);
// One walk over the ports of the object that reads each name and the geometry behind it; answers
// the number of ports whose geometry was read, or -1 when the ports could not be listed.
int WalkPorts(const VYRIPLMPorts_var& ports);

// The publication names of section n.
std::string EntryPointName(int n);
std::string EntryPlaneName(int n);
std::string EntryLineName(int n);
std::string BasePlaneName(int n);
extern const char* const OutputPlaneName;

// The platform's minimum for one publication: the PLO of the element in the context of the
// reference's first representation instance, and a port of the given type pointing at it.
// Answers the port, or null.
VYRBaseUnknown_var PublishDirectly(const VYRIPLMPorts_var& ports, const VYRIPrdObject_var& context,
                                   const VYRIType_var& type, const std::string& name,
                                   const VYRBaseUnknown_var& element);
// Refreshes a port through its update actor, as a new section port is refreshed.
bool UpdateDirectly(const VYRBaseUnknown_var& port);
// The knowledge type of that name, or null.
VYRIType_var KnowledgeType(const char* name);
// Removes the ports of those names from the reference (names it lacks are skipped).
void RemovePorts(const VYRBaseUnknown_var& reference, const std::vector<std::string>& names);

}  // namespace bench
