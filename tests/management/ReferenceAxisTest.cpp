// The reference axis of a section: a short point-direction line through the point, parallel to the
// plane, built in the point's part.
#include <string>

#include "VYRModuleTest.h"
#include "VYRTestStatuses.h"
#include "VYRConveniences.h"

#include "VYREnsServices.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRMathVector.h"
#include "VYRModel.h"
#include "VYRSupportState.h"
#include "VYRTestHandles.h"
#include <vector>
#include "VYRCallTurn.h"
#include "VYRIEnsFactory.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportManagement.h"

namespace {

constexpr double kTolerance = 1e-9;

void ExpectNear(const VYRMathVector& actual, const VYRMathVector& expected)
{
    EXPECT_NEAR(actual.GetX(), expected.GetX(), kTolerance);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), kTolerance);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kTolerance);
}

// Calls of a platform operation in the journal (the gate's own entry, one per call).
int Calls(const std::string& operation)
{
    int count = 0;
    for (const std::string& entry : VYRJournal::Entries())
        if (entry == operation) ++count;
    return count;
}

VYRMathVector Plus(const VYRMathVector& a, const VYRMathVector& b, double scale)
{
    return VYRMathVector(a.GetX() + scale * b.GetX(), a.GetY() + scale * b.GetY(), a.GetZ() + scale * b.GetZ());
}

class ReferenceAxisTest : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        reference_ = VYRModel::Reference("Holder");
        part_ = VYRModel::PartOf(reference_);
        ASSERT_TRUE(part_);
    }

    void TearDown() override
    {
        part_ = nullptr;
        reference_ = nullptr;
        VYRModuleTest::TearDown();
    }

    // Builds the axis; the line comes back in a handle (the caller's reference released).
    HRESULT Build(const VYRBaseUnknown_var& point, const VYRBaseUnknown_var& plane, VYRIGSMLinePtDir_var& line)
    {
        VYRIGSMLinePtDir* raw = nullptr;
        HRESULT status = VYREnsServices::CreateTheReferenceAxis(point, plane, &raw);
        line = vyrtest::Adopt<VYRIGSMLinePtDir_var>(raw);
        return status;
    }

    // The line starts at the point and ends 0.02 along its (unit) direction.
    void ExpectLineFromPoint(const VYRIGSMLinePtDir_var& line, const VYRMathVector& at, VYRMathVector& direction)
    {
        ASSERT_TRUE(line);
        ASSERT_EQ(line->GetDirection(direction), S_OK);
        direction = direction.Normalized();
        VYRMathVector start, end;
        ASSERT_EQ(line->GetEnds(start, end), S_OK);
        ExpectNear(start, at);
        ExpectNear(end, Plus(at, direction, 0.02));
    }

    VYRBaseUnknown_var reference_;
    VYRBaseUnknown_var part_;
};

// A plane parallel to a reference plane takes the normal of another; an oblique one, parallel to
// none, takes the direction of the first line projected onto it. Either way the line runs from the
// point parallel to the plane, made in the point's part from the two lengths.
TEST_F(ReferenceAxisTest, TheLineRunsFromThePointParallelToThePlane)
{
    struct Case {
        const char* name;
        VYRMathVector planeNormal;
        VYRMathVector expectedDirection;
        int projections;
        int lines;
    };
    // Reference planes 1, 2, 3: XY (normal Z), YZ (normal X), ZX (normal Y). The oblique plane's
    // direction is Z less its component along the plane's normal.
    const Case cases[] = {
        {"parallel to the first: the second's normal", {0, 0, 1}, {1, 0, 0}, 0, 1},
        {"parallel to the second: the first's normal", {1, 0, 0}, {0, 0, 1}, 0, 1},
        {"parallel to the third: the first's normal", {0, 1, 0}, {0, 0, 1}, 0, 1},
        {"oblique: the first line projected", {1, 1, 1}, {-1, -1, 2}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VYRMathVector at(0.5, -0.25, 2.0);
        const VYRMathVector normal = c.planeNormal.Normalized();
        VYRBaseUnknown_var point = VYRModel::Point(part_, at);
        VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), normal);

        VYRJournal::Start();
        VYRIGSMLinePtDir_var line;
        EXPECT_EQ(Build(point, plane, line), S_OK);
        VYRJournal::Stop();

        VYRMathVector direction;
        ExpectLineFromPoint(line, at, direction);
        EXPECT_EQ(direction.IsParallel(c.expectedDirection), 1);
        EXPECT_NEAR(direction.DotProduct(normal), 0.0, kTolerance);
        EXPECT_EQ(Calls("VYRIGSMFactory::CreateProject"), c.projections);
        EXPECT_EQ(Calls("VYRIGSMFactory::CreateLine"), c.lines);
        EXPECT_EQ(Calls("VYRICkeParmFactory::CreateLength"), 2);  // the lines share the lengths
        EXPECT_EQ(Calls("VYRISpecObject::Update"), 1);
        EXPECT_TRUE(VYRModel::PartHolds(part_, line));
    }
}

// Both lines of the projection path are built from the point with the parameters "StLen" and
// "EnLen", the integer 1 and no support; only the first is computed, with 0; the projection is
// normal (true), option 0, with no direction of its own.
TEST_F(ReferenceAxisTest, LinesAreBuiltFromTheTwoLengthsWithTheFixedArguments)
{
    const VYRMathVector at(0.1, 0.2, 0.3);
    VYRBaseUnknown_var point = VYRModel::Point(part_, at);
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, at, VYRMathVector(1, 1, 1).Normalized());

    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    ASSERT_EQ(Build(point, plane, line), S_OK);
    VYRJournal::Stop();

    const std::vector<std::string> lines = VYRJournal::Matching("VYRIGSMFactory::CreateLine ");
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& entry : lines) {
        SCOPED_TRACE(entry);
        EXPECT_NE(entry.find(" StLen EnLen 1 <none>"), std::string::npos);
        EXPECT_EQ(entry.rfind(" StLen EnLen 1 <none>"), entry.size() - std::string(" StLen EnLen 1 <none>").size());
    }
    EXPECT_EQ(VYRJournal::Matching("VYRIGSMLinePtDir::Compute "),
              (std::vector<std::string>{"VYRIGSMLinePtDir::Compute 0"}));
    const std::vector<std::string> projections = VYRJournal::Matching("VYRIGSMFactory::CreateProject ");
    ASSERT_EQ(projections.size(), 1u);
    const std::string tail = " <none> true 0";
    EXPECT_EQ(projections[0].rfind(tail), projections[0].size() - tail.size()) << projections[0];
}

TEST_F(ReferenceAxisTest, PointOutsideAnyPartGivesNoLineAndNoPartUpdate)
{
    VYRBaseUnknown_var point = VYRModel::LoosePoint(VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0));
    const int features = VYRModel::FeatureCount(part_);

    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    EXPECT_EQ(Build(point, plane, line), E_FAIL);
    VYRJournal::Stop();

    EXPECT_FALSE(line);
    EXPECT_EQ(Calls("VYRISpecObject::Update"), 0);
    EXPECT_EQ(VYRModel::FeatureCount(part_), features);
}

TEST_F(ReferenceAxisTest, MissingArgumentFailsWithoutTouchingTheOutArgument)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0));
    VYRIGSMLinePtDir* line = nullptr;
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(nullptr, plane, &line), E_FAIL);
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(point, nullptr, &line), E_FAIL);
    EXPECT_EQ(VYREnsServices::CreateTheReferenceAxis(point, plane, nullptr), E_FAIL);
    EXPECT_EQ(line, nullptr);
}

TEST_F(ReferenceAxisTest, RaisedPlatformErrorComesOutUnchanged)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(0, 0, 0), VYRMathVector(1, 1, 1));
    const HRESULT raised = vyrtest::kInjected;
    const int depth = VYRXHContextDepth();

    // Raised in the middle of the projection path, with lines and directions already made.
    VYRFaultGate::Arm("VYRIGSMFactory::CreateProject", 1, VYRFaultMode::Raise, raised);
    VYRIGSMLinePtDir* line = nullptr;
    try {
        VYREnsServices::CreateTheReferenceAxis(point, plane, &line);
        ADD_FAILURE() << "the platform error did not come out";
    } catch (const VYRError& error) {
        EXPECT_EQ(VYRErrorStatus(error), raised);
        EXPECT_STREQ(VYRErrorMessage(error), "fault injected in VYRIGSMFactory::CreateProject");
    }
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(VYRXHContextDepth(), depth);  // the error scope is closed on the way out
}

}  // namespace

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;
using Names = std::vector<std::string>;

// The axis from one point to one plane parallel to the first reference plane.
class ReferenceAxisStatusTest : public ReferenceAxisTest {
protected:
    void SetUp() override
    {
        ReferenceAxisTest::SetUp();
        point_ = VYRModel::Point(part_, VYRMathVector(0.5, 0, 0));
        plane_ = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), VYRMathVector(0, 0, 1));
    }
    void TearDown() override
    {
        plane_ = point_ = nullptr;
        ReferenceAxisTest::TearDown();
    }

    HRESULT Build(VYRIGSMLinePtDir_var& line) { return ReferenceAxisTest::Build(point_, plane_, line); }

    std::vector<std::string> CleanBuild()
    {
        VYRIGSMLinePtDir_var line;
        std::vector<std::string> calls = call_turn::CleanCalls([&] { EXPECT_EQ(Build(line), S_OK); });
        EXPECT_TRUE(line);
        return calls;
    }

    VYRBaseUnknown_var point_, plane_;
};

// The plane's own query: a failure answers its code; any other answer than S_OK with the plane
// (nothing handed back, or another success) makes no line and answers E_FAIL. The part is
// brought up to date on every path.
TEST_F(ReferenceAxisStatusTest, ThePlaneQueryDecides)
{
    const long planeQuery = call_turn::TurnBefore(CleanBuild(), "QueryInterface", "VYRPlane::GetOriginAndNormal");
    ASSERT_GT(planeQuery, 0);
    const call_turn::Answering cases[] = {
        {"failed", VYRFaultMode::Status, kInjected, kInjected},
        {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL},
        {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL},
        {"another success with the plane", VYRFaultMode::SuccessWithResult, S_FALSE, E_FAIL}};
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        const int features = VYRModel::FeatureCount(part_);
        VYRIGSMLinePtDir* raw = nullptr;
        VYRJournal::Start();
        const HRESULT status = call_turn::AnswerUnder("QueryInterface", planeQuery, c.mode, c.status, [&] {
            return VYREnsServices::CreateTheReferenceAxis(point_, plane_, &raw);
        });
        VYRJournal::Stop();
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(raw, nullptr);
        EXPECT_EQ(VYRModel::FeatureCount(part_), features) << "no line is made";
        EXPECT_EQ(VYRJournal::Count("VYRIGSMFactory::CreateLine"), 0);
        EXPECT_EQ(VYRJournal::Matching("VYRISpecObject::Update ").size(), 1u) << "the part is brought up to date";
    }
}

// The first line is computed with 0 once made; its answer is not read.
TEST_F(ReferenceAxisStatusTest, TheFirstLineIsComputedAndItsAnswerIgnored)
{
    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    ASSERT_EQ(Build(line), S_OK);
    VYRJournal::Stop();
    EXPECT_EQ(VYRJournal::Matching("VYRIGSMLinePtDir::Compute "), Names{"VYRIGSMLinePtDir::Compute 0"});
    line = nullptr;

    EXPECT_EQ(call_turn::AnswerUnder("VYRIGSMLinePtDir::Compute", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return Build(line); }),
              S_OK);
    EXPECT_TRUE(line);
}

// A step that fails makes no axis, where the line would otherwise come out wrong or without its
// lengths: a normal that cannot be read, the plane's own or a reference plane's (which, passed by,
// would take the plane for parallel to none), answers the read's status; a length that comes back
// empty answers E_FAIL. Nothing is handed out, and the part is brought up to date all the same.
TEST_F(ReferenceAxisStatusTest, AFailedStepMakesNoAxis)
{
    struct Case {
        const char* name;
        VYRMathVector planeNormal;
        const char* call;
        long turn;
        VYRFaultMode mode;
        HRESULT answer;
    };
    const VYRMathVector parallel(0, 0, 1);
    const Case cases[] = {
        {"the plane's normal unread", parallel, "VYRPlane::GetOriginAndNormal", 1, VYRFaultMode::Status, kInjected},
        {"the plane's normal read with a failure", parallel, "VYRPlane::GetOriginAndNormal", 1,
         VYRFaultMode::StatusWithResult, kInjected},
        {"the matching reference plane's normal unread", parallel, "VYRPlane::GetOriginAndNormal", 2,
         VYRFaultMode::Status, kInjected},
        {"the start length refused", parallel, "VYRICkeParmFactory::CreateLength", 1, VYRFaultMode::Status, E_FAIL},
        {"the end length refused", parallel, "VYRICkeParmFactory::CreateLength", 2, VYRFaultMode::Status, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), c.planeNormal.Normalized());
        VYRIGSMLinePtDir* raw = nullptr;
        VYRJournal::Start();
        const HRESULT status = call_turn::AnswerUnder(c.call, c.turn, c.mode, kInjected, [&] {
            return VYREnsServices::CreateTheReferenceAxis(point_, plane, &raw);
        });
        VYRJournal::Stop();
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(raw, nullptr);
        if (raw) raw->Release();
        EXPECT_EQ(VYRJournal::Matching("VYRISpecObject::Update ").size(), 1u) << "the part is brought up to date";
    }
}

// A plane parallel to no reference plane whose projection step comes back empty (the projection,
// its direction or the second line) keeps the first line, along the first reference plane's normal,
// as the axis: a success, the line handed out and left in the part.
TEST_F(ReferenceAxisStatusTest, AnEmptyProjectionStepKeepsTheFirstLine)
{
    struct Step {
        const char* call;
        long turn;
    };
    const Step steps[] = {{"VYRIGSMFactory::CreateProject", 1},
                          {"VYRIGSMFactory::CreateDirection", 2},
                          {"VYRIGSMFactory::CreateLine", 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.call);
        const VYRMathVector at(0.5, -0.25, 2.0);
        VYRBaseUnknown_var point = VYRModel::Point(part_, at);
        VYRBaseUnknown_var plane = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), VYRMathVector(1, 1, 1).Normalized());
        VYRIGSMLinePtDir_var line;
        EXPECT_EQ(call_turn::AnswerUnder(step.call, step.turn, VYRFaultMode::Status, kInjected,
                                         [&] { return ReferenceAxisTest::Build(point, plane, line); }),
                  S_OK);
        VYRMathVector direction;
        ExpectLineFromPoint(line, at, direction);
        EXPECT_EQ(direction.IsParallel(VYRMathVector(0, 0, 1)), 1);
        EXPECT_TRUE(VYRModel::PartHolds(part_, line));
    }
}

// Inside an advanced addition, an axis that fails once it has made something (the start length)
// fails the addition, which deletes what it made: the support and its part are as they were.
TEST_F(ReferenceAxisStatusTest, AnAdditionWhoseAxisFailsLeavesNoFeatureOfIt)
{
    struct Case {
        const char* name;
        const char* call;
        long turn;
    };
    const Case cases[] = {{"the start length refused", "VYRICkeParmFactory::CreateLength", 1},
                          {"the end length refused", "VYRICkeParmFactory::CreateLength", 2}};
    int supports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var support = vyrtest::MadeSupport(("Tray" + std::to_string(++supports)).c_str());
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        // An entry plane parallel to no reference plane: its axis takes the projection path.
        VYRBaseUnknown_var point = VYRModel::Point(part, VYRMathVector(2, 0, 0));
        VYRBaseUnknown_var entryPlane = VYRModel::Plane(part, VYRMathVector(2, 0, 0), VYRMathVector(1, 1, 0));
        VYRBaseUnknown_var outputPlane = VYRModel::Plane(part, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0));
        VYRIEscSupportManagement_var management(support);
        ASSERT_TRUE(management);
        const vyrtest::SupportState before = vyrtest::StateOf(support);

        VYRBaseUnknown_var section;
        EXPECT_EQ(call_turn::AnswerUnder(c.call, c.turn, VYRFaultMode::Status, kInjected,
                                         [&] {
                                             return management->AddAdvancedSection(point, entryPlane, outputPlane,
                                                                                   VYRBaseUnknown_var(), section);
                                         }),
                  E_FAIL);
        EXPECT_FALSE(section);
        EXPECT_EQ(vyrtest::StateOf(support), before);
        for (const VYRBaseUnknown_var& given : {point, entryPlane, outputPlane})
            EXPECT_TRUE(VYRModel::PartHolds(part, given));
    }
}

// The final query hands the line out: its answer is the result, and a success without the line
// is a failure, never a success with an empty out-argument.
TEST_F(ReferenceAxisStatusTest, TheFinalQueryGivesTheAnswer)
{
    const long finalQuery = call_turn::TurnBefore(CleanBuild(), "QueryInterface", "VYRISpecObject::Update");
    ASSERT_GT(finalQuery, 0);
    struct Case {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        HRESULT answer;
        bool line;
    };
    const Case cases[] = {{"failed", VYRFaultMode::Status, kInjected, kInjected, false},
                          {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL, false},
                          {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL, false},
                          {"another success with the line", VYRFaultMode::SuccessWithResult, S_FALSE, S_FALSE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRIGSMLinePtDir* raw = nullptr;
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", finalQuery, c.mode, c.status,
                                         [&] { return VYREnsServices::CreateTheReferenceAxis(point_, plane_, &raw); }),
                  c.answer);
        EXPECT_EQ(raw != nullptr, c.line);
        if (raw) raw->Release();
    }
}

}  // namespace
