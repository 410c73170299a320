// The fault sweep: every operation of the module is run once on a fixture where it succeeds, to
// count the gated platform calls it makes; then again and again in a fresh session, failing call n
// for every n and in every fault mode (negative status, success with nothing handed back, raised
// platform error, failed allocation). Each run must end without a crash, with the audit back at its
// baseline once the session is gone, with a raised platform error out of the operation exactly when
// one was raised, and with an answer the operation allows for a failure: the answer it gives when
// nothing fails only where it absorbs that failure (the table in AbsorbedFailures.cpp).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRFaultGate.h"
#include "VYRModel.h"
#include "VYRModuleTest.h"
#include "VYRSupportState.h"
#include "VYRTestStatuses.h"
#include "VYRTestHandles.h"

namespace sweep {

// The status that a failed call gives in Status mode, and what an answer holds before the
// operation gives one.
using vyrtest::kInjected;
using vyrtest::kUnanswered;

// Stands, in a list of allowed statuses, for "the status of the platform call that failed".
constexpr HRESULT kPassedOn = static_cast<HRESULT>(0x8004FFFF);

// Stands, in a list of allowed statuses, for none.
constexpr HRESULT kNoStatus = static_cast<HRESULT>(0x8004FFFE);

// Stands, in a list of allowed statuses, for the refusal (E_INVALIDARG) of a later platform call,
// passed on: the failed call answered a success without handing anything back, and what it left
// empty was handed to a platform call made after it, which refused it.
constexpr HRESULT kLaterRefusal = static_cast<HRESULT>(0x8004FFFD);

// A failure that an operation may absorb, answering as it answers when nothing fails: the platform
// call whose failure it is (kAnAllocation for a refused allocation), and why the operation may
// ("gap: ..." for a failure the module ignores though it should not).
struct Absorbed {
    std::string call;
    std::string why;
    bool Gap() const { return why.rfind("gap:", 0) == 0; }
};
inline const char* const kAnAllocation = "an allocation";

// The failures the named operation may absorb (the table in AbsorbedFailures.cpp).
const std::vector<Absorbed>& AbsorbedBy(const std::string& operation);

class Probe {
public:
    Probe(VYRFaultMode mode, long nth) : mode_(mode), nth_(nth) {}
    // A second fault armed beside the first, at the call numbered from the start of the operation.
    void AlsoFail(VYRFaultMode mode, long nth)
    {
        secondMode_ = mode;
        secondNth_ = nth;
    }

    // Runs the operation, with the fault armed (or, in the clean run, counting its calls). Answers
    // false when a platform error came out of it: nothing is left to check then.
    bool Call(const std::function<void()>& operation);

    // Records a broken rule unless held.
    void Expect(bool held, const std::string& what);

    // The status: the clean answer in the clean run; under a fault, one of the allowed ones
    // (kPassedOn: the failed call's own status, in Status mode), or the clean answer where the
    // fault allows it (see CleanAllowed).
    void Status(HRESULT status, HRESULT clean, std::initializer_list<HRESULT> allowed);
    // For an answer that is no status: whether the answer is the one the operation gives when
    // nothing fails. Under a failure the operation may not absorb, that answer breaks the rule.
    void Answer(bool asClean, const std::string& what);
    // Whether the fault allows the answer the operation gives when nothing fails: none fired, the
    // failed call answered a success (S_OK or another, with or without its result), it fell in a
    // recovery, or its failure is one the operation absorbs (SweptOperation::absorbs). A failed
    // call, a failure that came with its result and a refused allocation allow it only then.
    bool CleanAllowed() const;
    // E_INVALIDARG where the failed call is of a kind through which the operation takes an
    // argument as what it must be (the argument's interface query, a question about its value,
    // the change that takes it); otherwise a status that no answer matches.
    HRESULT ArgumentRefused(std::initializer_list<VYRGateKind> argumentCalls) const;
    // Whether a call of that kind failed (VYRFaultGate.h: an interface query, a question or value,
    // a change, a call that hands something back); a refused allocation is no call.
    bool Failed(VYRGateKind kind) const
    {
        return Faulted() && mode_ != VYRFaultMode::Allocation && failedKind_ == kind;
    }
    // Whether the failure hides a listed port from the module without a failure it can tell: a
    // step of a listing that fails (a listing that fails is its end) or a port's name read as
    // empty (an empty name holds no section's text). What the module finds by listing then comes
    // out as for a reference without that port.
    bool HidesAListedPort() const;
    void SetAbsorbed(const std::vector<Absorbed>* absorbed) { absorbed_ = absorbed; }
    // The failure of this run as the table of absorbed failures names it.
    std::string FailureName() const;
    // Whether the operation answered as if nothing failed under a known gap.
    bool HitGap() const { return hitGap_; }

    bool Clean() const { return mode_ == VYRFaultMode::None; }
    bool Faulted() const { return !Clean() && fired_; }
    bool Paired() const { return secondMode_ != VYRFaultMode::None; }
    // The fault falls where the operation recovers from a failure of its own (the second of a pair,
    // or a call past the point where the operation fails by its data): what the recovery could not
    // take back may stay, and an error raised there may be dropped.
    bool InRecovery() const
    {
        if (!Faulted()) return false;
        if (Paired()) return true;
        if (recoveryFrom_ <= 0) return false;
        return mode_ == VYRFaultMode::Allocation || nth_ > recoveryFrom_;
    }
    void SetRecoveryFrom(long call) { recoveryFrom_ = call; }
    // The failed call did its work, yet answered a failure: what it did may stay.
    bool WorkDone() const { return Faulted() && mode_ == VYRFaultMode::StatusWithResult; }
    // The failed call answered a success (S_OK or another) without handing anything back.
    bool NothingHandedBack() const
    {
        return Faulted() && (mode_ == VYRFaultMode::Empty || mode_ == VYRFaultMode::Success);
    }
    VYRFaultMode Mode() const { return mode_; }
    long Nth() const { return nth_; }
    // The calls of the run: in the clean run, those it makes; under a fault, those made with the
    // fault armed (the calls after the one that failed included).
    long Calls() const { return calls_; }
    bool Fired() const { return fired_; }
    const std::vector<std::string>& Broken() const { return broken_; }
    const std::vector<std::string>& CallNames() const { return callNames_; }
    // Per call of the clean run, what kind of gate it passed (which fault modes it can show).
    const std::vector<VYRGateKind>& CallKinds() const { return callKinds_; }
    // The call this run fails, as the clean run made it: the platform operation's name (for the
    // table of absorbed failures and the messages; a tolerance goes by kinds and properties) and
    // the kind of gate it passed.
    void SetFailedCall(const std::string& name, VYRGateKind kind)
    {
        failedCall_ = name;
        failedKind_ = kind;
    }

private:
    VYRFaultMode mode_;
    long nth_;
    VYRFaultMode secondMode_ = VYRFaultMode::None;
    long secondNth_ = 0;
    long recoveryFrom_ = 0;
    long calls_ = 0;
    bool fired_ = false;
    bool ran_ = false;
    std::vector<std::string> broken_;
    std::vector<std::string> callNames_;
    std::vector<VYRGateKind> callKinds_;
    std::string failedCall_;
    VYRGateKind failedKind_ = VYRGateKind::Void;
    const std::vector<Absorbed>* absorbed_ = nullptr;
    bool hitGap_ = false;
    const Absorbed* Matching() const;
};

struct SweptOperation {
    std::string name;
    // Builds the fixture in the current session, runs the operation through Probe::Call and checks
    // its answer. Handles on session objects must not outlive it.
    std::function<void(Probe&)> body;
    // Also fail pairs of calls: a first call failed, and each call made after it (the undo's) in
    // turn, failed or raising.
    bool pairs = false;
    // For an operation that fails by its data: the same operation on data that differ only in
    // what makes it fail, so that it succeeds. The operation recovers from its failure in the calls
    // its clean run makes past the point where it leaves the run on the sound data.
    std::function<void(Probe&)> sound = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const SweptOperation& operation) { return out << operation.name; }

// Runs the whole sweep of one operation; failures are reported to the running test.
void SweepOperation(const SweptOperation& operation, std::unique_ptr<VYRSession>& session, int baseline);

class SweepTest : public VYRModuleTest, public ::testing::WithParamInterface<SweptOperation> {};

std::string TestName(const ::testing::TestParamInfo<SweptOperation>& info);

// Small readers shared by the tables.
using Names = std::vector<std::string>;
inline Names PortNames(const VYRBaseUnknown_var& reference) { return VYRModel::PortNames(reference); }
bool HasPort(const VYRBaseUnknown_var& reference, const std::string& name);
using vyrtest::Adopt;  // takes over the reference a raw pointer carries
using vyrtest::SameObject;
// A raw out pointer that gives back its reference on every path, also when an error unwinds.
struct Held {
    VYRBaseUnknown* p = nullptr;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (p) p->Release();
    }
};
bool Among(HRESULT status, std::initializer_list<HRESULT> statuses);

using vyrtest::PortState;
using vyrtest::StateOf;
using vyrtest::SupportState;

inline std::string PointName(int n) { return "QEFSUPPORT-RefPoint" + std::to_string(n); }
inline std::string PlaneName(int n) { return "QEFSUPPORT-RefPlane1." + std::to_string(n); }
inline std::string LineName(int n) { return "QEFSUPPORT-RefLine" + std::to_string(n); }
inline std::string BasePlaneName(int n) { return "QEFSUPPORT-RefBasePlane." + std::to_string(n); }
inline const char* const kOutputPlaneName = "QEFSUPPORT-RefPlane2";
inline std::string ProfiledName(int n) { return "ROUTINGSECTION." + std::to_string(n); }

// A support with a part and, on request, its sections published as the module publishes them:
// section 1 standard (point, entry plane, entry line), section 2 retainer (point, entry plane, base
// plane), the output plane, and one profiled section with its five attributes.
struct SupportFixture {
    VYRBaseUnknown_var reference;
    VYRBaseUnknown_var part;
    VYRBaseUnknown_var point1, plane1, line1, point2, plane2, basePlane2, outputPlane, axisSystem;

    explicit SupportFixture(bool withSections = true, bool withOutputPlane = true, bool withProfiled = true);
    VYRBaseUnknown_var Port(const std::string& name) const { return VYRModel::PortNamed(reference, name.c_str()); }
    VYRBaseUnknown_var Published(const std::string& name) const
    {
        return VYRModel::PublishedElement(reference, name.c_str());
    }
    VYRBaseUnknown_var NewPoint(double x) const { return VYRModel::Point(part, {x, 0, 0}); }
    VYRBaseUnknown_var NewPlane(double x) const { return VYRModel::Plane(part, {x, 0, 0}, {1, 0, 0}); }
    VYRBaseUnknown_var NewLine(double x) const { return VYRModel::Line(part, {x, 0, 0}, {0, 0, 1}, 0.02); }
};

// A reference typed as a support through the module's own factory, as support management expects.
using vyrtest::MadeSupport;

}  // namespace sweep
