#include "Sweep.h"
#include "VYRConveniences.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "VYRAudit.h"
#include "VYRError.h"
#include "VYRIEnsFactory.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRJournal.h"
#include "VYRSession.h"
#include "VYRTestHandles.h"

namespace sweep {

namespace {

// The case being run, written out if the program crashes, so that a crash names its case.
char g_currentCase[256] = "";

void OnCrash(int signal)
{
    const char prefix[] = "\nsweep crashed in ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_currentCase, strlen(g_currentCase));
    (void)!write(2, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void SetCurrentCase(const std::string& text) { std::snprintf(g_currentCase, sizeof g_currentCase, "%s", text.c_str()); }

std::string CaseName(const std::string& operation, VYRFaultMode mode, long n)
{
    return operation + " " + VYRFaultGate::ModeName(mode) + " n=" + std::to_string(n);
}

}  // namespace

bool Probe::Call(const std::function<void()>& operation)
{
    ran_ = true;
    if (Clean()) {
        VYRJournal::Start();
        VYRFaultGate::ResetCount();
    } else {
        VYRFaultGate::ResetCount();
        VYRFaultGate::Arm("", nth_, mode_, kInjected);
        if (Paired()) VYRFaultGate::ArmAnother("", secondNth_, secondMode_, kInjected);
    }
    bool raised = false;
    HRESULT raisedStatus = S_OK;
    try {
        operation();
    } catch (const VYRError& error) {
        raised = true;
        raisedStatus = VYRErrorStatus(error);
    } catch (const std::exception& error) {
        Expect(false, std::string("an exception other than the platform error came out: ") + error.what());
    }
    if (Clean()) {
        calls_ = VYRFaultGate::Calls();
        callKinds_ = VYRFaultGate::Kinds();
        // Gate entries are the bare operation names; entries with arguments come from elsewhere.
        for (const std::string& entry : VYRJournal::Entries())
            if (entry.find(' ') == std::string::npos) callNames_.push_back(entry);
        VYRJournal::Stop();
    }
    if (!Clean()) calls_ = VYRFaultGate::Calls();
    fired_ = !Clean() && VYRFaultGate::Fired();
    // The second fault fires after the first, so both firing means the second did too.
    const bool secondFired = Paired() && VYRFaultGate::FiredCount() == 2;
    VYRFaultGate::Disarm();

    // An error raised while the operation recovers from a failure of its own is the recovery's to
    // drop (the operation then answers its failure) or to pass on.
    const bool raisedInRecovery =
        (secondMode_ == VYRFaultMode::Raise && secondFired) || (mode_ == VYRFaultMode::Raise && fired_ && InRecovery());
    const bool raisedHere = mode_ == VYRFaultMode::Raise && fired_ && !raisedInRecovery;
    if (raised && !raisedHere && !raisedInRecovery) Expect(false, "a platform error came out though none was raised");
    if (raisedHere && !raised) Expect(false, "the raised platform error did not come out of the operation");
    if (raised && !Clean() && raisedStatus != kInjected)
        Expect(false, "the platform error came out with another status");
    if (VYRXHContextDepth() != 0) Expect(false, "an error scope was left open");
    return !raised;
}

void Probe::Expect(bool held, const std::string& what)
{
    if (!held) broken_.push_back(what);
}

bool Among(HRESULT status, std::initializer_list<HRESULT> statuses)
{
    for (HRESULT s : statuses)
        if (s == status) return true;
    return false;
}

bool Probe::CleanAllowed() const
{
    if (!Faulted() || InRecovery()) return true;
    if (mode_ != VYRFaultMode::Status && mode_ != VYRFaultMode::StatusWithResult && mode_ != VYRFaultMode::Allocation)
        return true;
    return Matching() != nullptr;
}

HRESULT Probe::ArgumentRefused(std::initializer_list<VYRGateKind> argumentCalls) const
{
    for (VYRGateKind kind : argumentCalls)
        if (Failed(kind)) return E_INVALIDARG;
    return kNoStatus;
}

namespace {

// The calls through which the module walks a reference's ports: the listing's step and the read of
// a listed port's name. Named here once, for what a failure of theirs can hide.
const char* const kListingStep = "VYRIPLMObjectIterator::Next";
const char* const kNameRead = "VYRIPLMPort::GetName";

}  // namespace

bool Probe::HidesAListedPort() const
{
    const bool failureStatus = mode_ == VYRFaultMode::Status || mode_ == VYRFaultMode::StatusWithResult;
    return Faulted() &&
           ((failedCall_ == kListingStep && failureStatus) || (failedCall_ == kNameRead && NothingHandedBack()));
}

const Absorbed* Probe::Matching() const
{
    if (!absorbed_) return nullptr;
    const std::string call = FailureName();
    for (const Absorbed& absorbed : *absorbed_)
        if (absorbed.call == call) return &absorbed;
    return nullptr;
}

std::string Probe::FailureName() const { return mode_ == VYRFaultMode::Allocation ? kAnAllocation : failedCall_; }

void Probe::Answer(bool asClean, const std::string& what)
{
    if (!asClean) return;
    if (CleanAllowed()) {
        if (const Absorbed* absorbed = Faulted() ? Matching() : nullptr) hitGap_ = hitGap_ || absorbed->Gap();
        return;
    }
    Expect(false, what + " as if nothing failed, under a failure of " + FailureName() +
                      " that the operation does not absorb (AbsorbedFailures.cpp)");
}

void Probe::Status(HRESULT status, HRESULT clean, std::initializer_list<HRESULT> allowed)
{
    std::ostringstream text;
    text << "status 0x" << std::hex << static_cast<unsigned long>(static_cast<unsigned int>(status));
    if (Clean() || !fired_) {
        Expect(status == clean, text.str() + " where the operation succeeds");
        return;
    }
    if (status == clean) {
        // An operation that fails when nothing fails may fail under a fault as well.
        Answer(SUCCEEDED(clean), text.str());
        return;
    }
    for (HRESULT s : allowed) {
        if (s == status) return;
        if (s == kPassedOn && (mode_ == VYRFaultMode::Status || mode_ == VYRFaultMode::StatusWithResult) &&
            status == kInjected)
            return;
        // A call's own success other than S_OK, passed on.
        if (s == kPassedOn && (mode_ == VYRFaultMode::Success || mode_ == VYRFaultMode::SuccessWithResult) &&
            status == S_FALSE)
            return;
        if (s == kPassedOn && mode_ == VYRFaultMode::Allocation && status == E_OUTOFMEMORY) return;
        if (s == kLaterRefusal && NothingHandedBack() && calls_ > nth_ && status == E_INVALIDARG) return;
    }
    Expect(false, text.str() + " is not an answer the operation gives");
}

bool HasPort(const VYRBaseUnknown_var& reference, const std::string& name)
{
    return !!VYRModel::PortNamed(reference, name.c_str());
}

SupportFixture::SupportFixture(bool withSections, bool withOutputPlane, bool withProfiled)
    : reference(VYRModel::SupportReference("Tray")), part(VYRModel::PartOf(reference))
{
    if (withSections) {
        point1 = NewPoint(1);
        plane1 = NewPlane(1);
        line1 = NewLine(1);
        point2 = NewPoint(2);
        plane2 = NewPlane(2);
        basePlane2 = VYRModel::Plane(part, {2, 0, 0}, {0, 0, 1});
        VYRModel::Publish(reference, PointName(1).c_str(), point1);
        VYRModel::Publish(reference, PlaneName(1).c_str(), plane1);
        VYRModel::Publish(reference, LineName(1).c_str(), line1);
        VYRModel::Publish(reference, PointName(2).c_str(), point2);
        VYRModel::Publish(reference, PlaneName(2).c_str(), plane2);
        VYRModel::Publish(reference, BasePlaneName(2).c_str(), basePlane2);
    }
    if (withOutputPlane) {
        outputPlane = VYRModel::Plane(part, {0, 5, 0}, {0, 1, 0});
        VYRModel::Publish(reference, kOutputPlaneName, outputPlane);
    }
    if (withProfiled) {
        axisSystem = VYRModel::AxisSystem(part, {3, 0, 0});
        VYRBaseUnknown_var port =
            VYRModel::Publish(reference, ProfiledName(1).c_str(), axisSystem, true, "SectionRoutingPort");
        VYRModel::SetInteger(port, "V_Shape", 1);
        VYRModel::SetInteger(port, "V_SectionArrangement", 1);
        VYRModel::SetLength(port, "V_Height", 0.2);
        VYRModel::SetLength(port, "V_Width", 0.3);
        VYRModel::SetLength(port, "V_Depth", 0.1);
    }
}

std::string TestName(const ::testing::TestParamInfo<SweptOperation>& info)
{
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

namespace {

// A second fault of a pair, when there is one.
struct SecondFault {
    VYRFaultMode mode = VYRFaultMode::None;
    long n = 0;
};

// What the clean run showed of the operation: its calls, with the kind of gate each passed, and
// the call from which it recovers from a failure by its data (0: none).
struct CleanRun {
    std::vector<std::string> names;
    std::vector<VYRGateKind> kinds;
    long recoveryFrom = 0;
};

// Runs one case in a fresh session and reports what it broke, with its case.
Probe RunCase(const SweptOperation& operation, VYRFaultMode mode, long n, std::unique_ptr<VYRSession>& session,
              int baseline, long& brokenRuns, const CleanRun& run = {}, const SecondFault& second = {})
{
    std::string name = CaseName(operation.name, mode, n);
    if (second.mode != VYRFaultMode::None) name += ", then " + CaseName("", second.mode, second.n).substr(1);
    SetCurrentCase(name);
    session.reset();
    session = std::make_unique<VYRSession>();
    Probe probe(mode, n);
    if (second.mode != VYRFaultMode::None) probe.AlsoFail(second.mode, second.n);
    probe.SetRecoveryFrom(run.recoveryFrom);
    if (mode != VYRFaultMode::Allocation && n >= 1 && static_cast<size_t>(n) <= run.kinds.size())
        probe.SetFailedCall(run.names[n - 1], run.kinds[n - 1]);
    probe.SetAbsorbed(&AbsorbedBy(operation.name));
    operation.body(probe);
    VYRFaultGate::Disarm();
    session.reset();
    const int alive = VYRAudit::LiveCount();
    probe.Expect(alive == baseline, "references left behind:\n" + VYRAudit::Report());
    session = std::make_unique<VYRSession>();
    if (!probe.Broken().empty()) {
        ++brokenRuns;
        if (brokenRuns <= 12) {
            ADD_FAILURE() << name << ": " << probe.Broken().front()
                          << (probe.Broken().size() > 1
                                  ? " (and " + std::to_string(probe.Broken().size() - 1) + " more)"
                                  : std::string());
        }
    }
    return probe;
}

// The call after which an operation that fails by its data recovers from that failure: the last
// one its clean run shares with the run of the same operation on sound data (0 without sound data).
long RecoveryFrom(const SweptOperation& operation, const std::vector<std::string>& names,
                  std::unique_ptr<VYRSession>& session, int baseline)
{
    if (!operation.sound) return 0;
    long broken = 0;
    const SweptOperation sound{operation.name + " on sound data", operation.sound};
    const Probe run = RunCase(sound, VYRFaultMode::None, 0, session, baseline, broken);
    if (broken) {
        ADD_FAILURE() << "sweep " << operation.name << ": the sound data do not make the operation succeed";
        return 0;
    }
    const std::vector<std::string>& soundNames = run.CallNames();
    const auto parted = std::mismatch(names.begin(), names.end(), soundNames.begin(), soundNames.end());
    if (parted.first == names.end()) {
        ADD_FAILURE() << "sweep " << operation.name << ": the run makes no call past those on sound data";
        return 0;
    }
    return static_cast<long>(parted.first - names.begin());
}

}  // namespace

void SweepOperation(const SweptOperation& operation, std::unique_ptr<VYRSession>& session, int baseline)
{
    static bool handlersSet = false;
    if (!handlersSet) {
        std::signal(SIGSEGV, OnCrash);
        std::signal(SIGABRT, OnCrash);
        std::signal(SIGFPE, OnCrash);
        handlersSet = true;
    }

    long brokenRuns = 0;
    Probe clean = RunCase(operation, VYRFaultMode::None, 0, session, baseline, brokenRuns);
    if (brokenRuns) {
        ADD_FAILURE() << "sweep " << operation.name << ": the fixture does not make the operation succeed";
        return;
    }
    const long calls = clean.Calls();
    const CleanRun run{clean.CallNames(), clean.CallKinds(),
                       RecoveryFrom(operation, clean.CallNames(), session, baseline)};
    const std::vector<std::string>& names = run.names;
    ASSERT_EQ(names.size(), run.kinds.size()) << "the journal and the gate count the calls differently";
    // A row of the table that names a call the operation does not make is out of date.
    for (const Absorbed& absorbed : AbsorbedBy(operation.name))
        EXPECT_TRUE(absorbed.call == kAnAllocation ||
                    std::find(names.begin(), names.end(), absorbed.call) != names.end())
            << operation.name << " absorbs a failure of " << absorbed.call << ", a call it does not make";

    long runs = 0;
    long unfired = 0;
    long gapHits = 0;  // clean answers under a known gap of the table
    for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::Empty, VYRFaultMode::Raise,
                              VYRFaultMode::StatusWithResult, VYRFaultMode::Success, VYRFaultMode::SuccessWithResult}) {
        for (long n = 1; n <= calls; ++n) {
            if (static_cast<size_t>(n) <= run.kinds.size() && !VYRFaultGate::Shows(run.kinds[n - 1], mode)) continue;
            const long before = brokenRuns;
            Probe probe = RunCase(operation, mode, n, session, baseline, brokenRuns, run);
            ++runs;
            gapHits += probe.HitGap();
            if (!probe.Fired()) ++unfired;
            if (brokenRuns > before && brokenRuns <= 12 && static_cast<size_t>(n) <= names.size())
                ADD_FAILURE() << "  the failed call was " << names[n - 1];
        }
    }
    // Pairs: a first call failed at points spread over the operation, then every call made after
    // it (what the operation does to recover) failed or raising in turn.
    long pairs = 0;
    auto pairsFrom = [&](long first) {
        long quiet = 0;
        Probe planned = RunCase(operation, VYRFaultMode::Status, first, session, baseline, quiet, run);
        for (long second = first + 1; second <= planned.Calls(); ++second)
            for (VYRFaultMode mode : {VYRFaultMode::Status, VYRFaultMode::Raise}) {
                RunCase(operation, VYRFaultMode::Status, first, session, baseline, brokenRuns, run,
                        SecondFault{mode, second});
                ++runs;
                ++pairs;
            }
    };
    if (operation.pairs) {
        const long firsts = std::min<long>(calls, 8);
        for (long k = 1; k <= firsts; ++k) pairsFrom((calls * k + firsts - 1) / firsts);
        // An operation that fails by its data also has each step of its recovery that changes
        // something (a removal, a re-pointing back, a deletion) failed first, so that the step's
        // retry, and whatever follows, is failed in turn.
        for (long first = run.recoveryFrom + 1; run.recoveryFrom > 0 && first <= calls; ++first)
            if (run.kinds[first - 1] == VYRGateKind::Action) pairsFrom(first);
    }
    // Allocations are counted by failing them in turn until the operation no longer allocates.
    long allocations = 0;
    for (long n = 1; n <= 5000; ++n) {
        Probe probe = RunCase(operation, VYRFaultMode::Allocation, n, session, baseline, brokenRuns);
        ++runs;
        gapHits += probe.HitGap();
        if (!probe.Fired()) break;
        ++allocations;
    }
    EXPECT_EQ(unfired, 0) << "some armed faults never fired: the operation does not make the same calls each time";
    SetCurrentCase("");
    std::printf("sweep %s: %ld calls, %ld allocations, %ld pairs, %ld runs, %s%s\n", operation.name.c_str(), calls,
                allocations, pairs, runs, brokenRuns ? (std::to_string(brokenRuns) + " broken").c_str() : "all held",
                gapHits ? (", " + std::to_string(gapHits) + " under known gaps").c_str() : "");
    std::fflush(stdout);
}

TEST_P(SweepTest, EveryFailedCallIsAnsweredSoundly) { SweepOperation(GetParam(), session_, baseline_); }

}  // namespace sweep
