// Ports of a reference: owner, names unique per reference, listing in creation order, removal that
// takes effect at once, what a port and its pointer point to, the published-element index, and the
// update actor of every port.
#include "PlatformTest.h"
#include "VYRConveniences.h"

#include <set>

#include "VYRCkeTypeProtectedServices.h"
#include "VYREsbLinkServices.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPortPointer.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIType.h"

namespace {

class PortsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        tray_ = VYRModel::SupportReference("Tray");
        part_ = VYRModel::PartOf(tray_);
        ASSERT_TRUE(part_);
        ports_ = tray_;
        ASSERT_TRUE(ports_);
        ASSERT_TRUE(SUCCEEDED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType("RZMPort", rzmPort_)));
    }

    void TearDown() override
    {
        ports_ = nullptr;
        rzmPort_ = nullptr;
        part_ = nullptr;
        tray_ = nullptr;
        PlatformTest::TearDown();
    }

    VYRBaseUnknown_var Point(double x) { return VYRModel::Point(part_, {x, 0, 0}); }

    HRESULT Create(const char* name, const VYRBaseUnknown_var& element, VYRBaseUnknown_var& port)
    {
        return ports_->CreatePort(rzmPort_, name, nullptr, VYRILinkableObject_var(element), port, nullptr);
    }

    static HRESULT Published(const VYRBaseUnknown_var& element)
    {
        return VYREsbLinkServices::IsGivenObjectPublished(element);
    }

    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        VYRIPLMObjectIterator* raw = nullptr;
        EXPECT_EQ(ports_->ListPorts(raw), S_OK);
        VYRIPLMObjectIterator_var iterator(raw);
        if (raw) raw->Release();
        VYRBaseUnknown_var object;
        while (iterator && SUCCEEDED(iterator->Next(object))) {
            VYRUnicodeString name;
            VYRIPLMPort_var(object)->GetName(name);
            names.push_back(VYRStr(name));
        }
        return names;
    }

    VYRBaseUnknown_var tray_, part_;
    VYRIPLMPorts_var ports_;
    VYRIType_var rzmPort_;
};

TEST_F(PortsTest, CreatedPortBelongsToItsReferenceAndPointsToWhatItWasGiven)
{
    const VYRBaseUnknown_var point = Point(1);
    VYRBaseUnknown_var port;
    ASSERT_EQ(Create("QEFSUPPORT-RefPoint1", point, port), S_OK);

    VYRIPLMPort_var asPort(port);
    ASSERT_TRUE(asPort);
    VYRBaseUnknown_var owner;
    EXPECT_EQ(asPort->GetOwner(owner), S_OK);
    EXPECT_TRUE(Same(owner, tray_));

    VYRILinkableObject_var pointed;
    EXPECT_EQ(asPort->GetPointedObject(pointed), S_OK);
    EXPECT_TRUE(Same(pointed, point));

    VYRIPLMPortPointer_var pointer;
    ASSERT_EQ(asPort->GetPointer(pointer), S_OK);
    VYRILinkableObject_var throughPointer;
    EXPECT_EQ(pointer->GetPointedObject(throughPointer), S_OK);
    EXPECT_TRUE(Same(throughPointer, point));

    // The pointer follows the port when it is re-pointed.
    const VYRBaseUnknown_var other = Point(2);
    EXPECT_EQ(asPort->SetPointedObject(VYRILinkableObject_var(other)), S_OK);
    throughPointer = nullptr;
    EXPECT_EQ(pointer->GetPointedObject(throughPointer), S_OK);
    EXPECT_TRUE(Same(throughPointer, other));
    EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
}

TEST_F(PortsTest, ASecondPortOfATakenNameIsRefusedAndNothingIsCreated)
{
    VYRBaseUnknown_var first, second;
    ASSERT_EQ(Create("QEFSUPPORT-RefPlane2", Point(1), first), S_OK);
    EXPECT_TRUE(FAILED(Create("QEFSUPPORT-RefPlane2", Point(2), second)));
    EXPECT_FALSE(second);
    EXPECT_EQ(Listed(), std::vector<std::string>{"QEFSUPPORT-RefPlane2"});

    // The same name on another reference is another port.
    VYRIPLMPorts_var elsewhere(VYRModel::SupportReference("Other"));
    VYRBaseUnknown_var third;
    EXPECT_EQ(
        elsewhere->CreatePort(rzmPort_, "QEFSUPPORT-RefPlane2", nullptr, VYRILinkableObject_var(), third, nullptr),
        S_OK);
}

TEST_F(PortsTest, BadCreationsAreRefusedWithoutAPort)
{
    VYRBaseUnknown_var port;
    EXPECT_EQ(ports_->CreatePort(VYRIType_var(), "NoType", nullptr, VYRILinkableObject_var(), port, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(Create("", Point(1), port), E_INVALIDARG);
    VYRBaseUnknown_var full = Point(2);
    EXPECT_EQ(Create("FullHandle", Point(3), full), E_INVALIDARG);
    EXPECT_FALSE(port);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(PortsTest, PortsAreListedInCreationOrderAndARemovedPortIsGoneAtOnce)
{
    const char* names[] = {"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1",
                           "QEFSUPPORT-RefPlane2"};
    VYRBaseUnknown_var removedPort;
    for (const char* name : names) {
        VYRBaseUnknown_var port;
        ASSERT_EQ(Create(name, Point(1), port), S_OK);
        if (std::string(name) == "QEFSUPPORT-RefPlane1.1") removedPort = port;
    }
    EXPECT_EQ(Listed(), std::vector<std::string>(std::begin(names), std::end(names)));

    EXPECT_EQ(ports_->RemovePortByName("QEFSUPPORT-RefPlane1.1"), S_OK);
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefLine1", "QEFSUPPORT-RefPlane2"}));
    VYRBaseUnknown_var found;
    EXPECT_TRUE(FAILED(ports_->GetPortByName("QEFSUPPORT-RefPlane1.1", found)));
    EXPECT_FALSE(found);
    EXPECT_EQ(ports_->GetPortByName("QEFSUPPORT-RefLine1", found), S_OK);
    EXPECT_TRUE(Same(found, VYRModel::PortNamed(tray_, "QEFSUPPORT-RefLine1")));

    // Removing it again finds nothing; a removed port held by a caller has no owner any more.
    EXPECT_TRUE(FAILED(ports_->RemovePortByName("QEFSUPPORT-RefPlane1.1")));
    VYRBaseUnknown_var owner;
    EXPECT_TRUE(FAILED(VYRIPLMPort_var(removedPort)->GetOwner(owner)));
    EXPECT_FALSE(owner);

    // The name is free again.
    VYRBaseUnknown_var again;
    EXPECT_EQ(Create("QEFSUPPORT-RefPlane1.1", Point(5), again), S_OK);
    EXPECT_EQ(Listed().back(), "QEFSUPPORT-RefPlane1.1");
}

// A listing shows the ports as they were when it was asked for: ports created or removed while it
// is walked change the reference and the next listing, never the one under way, and a removed
// port that a listing still holds stays alive until it is handed out and released.
TEST_F(PortsTest, AListingKeepsThePortsAsTheyWereWhenItWasTaken)
{
    for (const char* name : {"Fixing.1", "Fixing.2", "Fixing.3"}) {
        VYRBaseUnknown_var port;
        ASSERT_EQ(Create(name, Point(1), port), S_OK);
    }
    VYRIPLMObjectIterator* raw = nullptr;
    ASSERT_EQ(ports_->ListPorts(raw), S_OK);
    VYRIPLMObjectIterator_var before(raw);
    raw->Release();

    ASSERT_EQ(ports_->RemovePortByName("Fixing.2"), S_OK);
    VYRBaseUnknown_var added;
    ASSERT_EQ(Create("Fixing.4", Point(4), added), S_OK);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Fixing.1", "Fixing.3", "Fixing.4"}));

    std::vector<std::string> seen;
    VYRBaseUnknown_var object;
    while (SUCCEEDED(before->Next(object))) {
        VYRUnicodeString name;
        ASSERT_EQ(VYRIPLMPort_var(object)->GetName(name), S_OK);
        seen.push_back(VYRStr(name));
        if (VYRStr(name) == "Fixing.2") {
            VYRBaseUnknown_var owner;
            EXPECT_TRUE(FAILED(VYRIPLMPort_var(object)->GetOwner(owner)));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Fixing.1", "Fixing.2", "Fixing.3"}));
    object = nullptr;
    before = nullptr;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Fixing.1", "Fixing.3", "Fixing.4"}));
}

// A reference with many ports finds them by name through its index: after removals in an order
// unlike the creation order, and the names taken again, every port left is found and no removed
// one is.
TEST_F(PortsTest, ManyPortsAreFoundByNameThroughRemovalsAndReuse)
{
    const int count = 300;
    auto nameOf = [](int i) { return "Fixing." + std::to_string(i); };
    for (int i = 0; i < count; ++i) {
        VYRBaseUnknown_var port;
        ASSERT_EQ(Create(nameOf(i).c_str(), Point(i), port), S_OK);
    }
    auto removed = [](int i) { return i % 3 == 0 || i % 7 == 2; };
    std::vector<int> removalOrder;
    for (int i = count - 1; i >= 0; i -= 2) removalOrder.push_back(i);
    for (int i = 0; i < count; i += 2) removalOrder.push_back(i);
    for (int i : removalOrder) {
        if (!removed(i)) continue;
        ASSERT_EQ(ports_->RemovePortByName(nameOf(i).c_str()), S_OK) << i;
    }
    for (int i = 0; i < count; ++i) {
        VYRBaseUnknown_var found;
        EXPECT_EQ(SUCCEEDED(ports_->GetPortByName(nameOf(i).c_str(), found)), !removed(i)) << i;
    }

    for (int i = 0; i < count; ++i) {
        if (!removed(i)) continue;
        VYRBaseUnknown_var port;
        ASSERT_EQ(Create(nameOf(i).c_str(), Point(i), port), S_OK) << i;
    }
    for (int i = 0; i < count; ++i) {
        VYRBaseUnknown_var found;
        EXPECT_EQ(ports_->GetPortByName(nameOf(i).c_str(), found), S_OK) << i;
        EXPECT_TRUE(Same(found, VYRModel::PortNamed(tray_, nameOf(i).c_str()))) << i;
    }
    EXPECT_EQ(Listed().size(), static_cast<std::size_t>(count));
}

// A look-up tries the port after the last one found before its index: whatever the order of the
// look-ups, and through removals that move the ports after them, it answers the port of the name
// asked, few ports (searched in order) or many (indexed).
TEST_F(PortsTest, ALookUpAnswersThePortOfItsNameInAnyOrderOfLookUps)
{
    auto nameOf = [](int i) { return "Fixing." + std::to_string(i); };
    auto check = [&](const std::vector<int>& order, const std::set<int>& removed) {
        for (int i : order) {
            VYRBaseUnknown_var found;
            const HRESULT status = ports_->GetPortByName(nameOf(i).c_str(), found);
            if (removed.count(i)) {
                EXPECT_EQ(status, E_FAIL) << i;
                EXPECT_FALSE(found) << i;
                continue;
            }
            ASSERT_EQ(status, S_OK) << i;
            VYRUnicodeString name;
            ASSERT_EQ(VYRIPLMPort_var(found)->GetName(name), S_OK);
            EXPECT_EQ(VYRStr(name), nameOf(i));
        }
    };
    for (int count : {12, 300}) {
        for (int i = count == 12 ? 0 : 12; i < count; ++i) {
            VYRBaseUnknown_var port;
            ASSERT_EQ(Create(nameOf(i).c_str(), Point(i), port), S_OK) << i;
        }
        std::vector<int> inOrder, reversed, strided, repeated;
        for (int i = 0; i < count; ++i) inOrder.push_back(i);
        reversed.assign(inOrder.rbegin(), inOrder.rend());
        for (int i = 0; i < count; ++i) strided.push_back((7 * i) % count);
        for (int i = 0; i < count; ++i) repeated.insert(repeated.end(), {i, i, count - 1 - i});
        for (const std::vector<int>* order : {&inOrder, &reversed, &strided, &repeated}) check(*order, {});
    }

    // Removing ports moves those after them forward; the next look-ups still find each by name.
    const std::set<int> removed = {0, 5, 6, 150, 299};
    std::vector<int> inOrder;
    for (int i = 0; i < 300; ++i) inOrder.push_back(i);
    check({4, 5, 6, 7}, {});
    for (int i : removed) ASSERT_EQ(ports_->RemovePortByName(nameOf(i).c_str()), S_OK) << i;
    check(inOrder, removed);
    check({7, 149, 151, 298}, removed);
}

// Published exactly while some port points to the element, directly or through a PLO of it.
TEST_F(PortsTest, AnElementIsPublishedExactlyWhileSomePortPointsToIt)
{
    const VYRBaseUnknown_var direct = Point(1), throughPLO = Point(2), twice = Point(3), never = Point(4);
    VYRModel::Publish(tray_, "Direct", direct, false);
    VYRModel::Publish(tray_, "ThroughPLO", throughPLO);
    VYRModel::Publish(tray_, "TwiceA", twice);
    VYRModel::Publish(tray_, "TwiceB", twice, false);

    EXPECT_EQ(Published(direct), S_OK);
    EXPECT_EQ(Published(throughPLO), S_OK);
    EXPECT_EQ(Published(twice), S_OK);
    EXPECT_TRUE(FAILED(Published(never)));

    // The port that publishes it comes back when asked for.
    VYRBaseUnknown* publisher = nullptr;
    EXPECT_EQ(VYREsbLinkServices::IsGivenObjectPublished(throughPLO, &publisher), S_OK);
    VYRBaseUnknown_var held(publisher);
    if (publisher) publisher->Release();
    EXPECT_TRUE(Same(held, VYRModel::PortNamed(tray_, "ThroughPLO")));

    // Re-pointing moves the publication; removing one of two ports keeps it.
    EXPECT_EQ(VYRIPLMPort_var(VYRModel::PortNamed(tray_, "Direct"))->SetPointedObject(VYRILinkableObject_var(never)),
              S_OK);
    EXPECT_TRUE(FAILED(Published(direct)));
    EXPECT_EQ(Published(never), S_OK);
    EXPECT_EQ(ports_->RemovePortByName("TwiceA"), S_OK);
    EXPECT_EQ(Published(twice), S_OK);
    EXPECT_EQ(ports_->RemovePortByName("TwiceB"), S_OK);
    EXPECT_TRUE(FAILED(Published(twice)));
    EXPECT_EQ(ports_->RemovePortByName("ThroughPLO"), S_OK);
    EXPECT_TRUE(FAILED(Published(throughPLO)));
}

TEST_F(PortsTest, APortWithoutTargetPointsToNothing)
{
    VYRIPLMPort_var port(VYRModel::EmptyPort(tray_, "QEFSUPPORT-RefPoint1"));
    ASSERT_TRUE(port);
    VYRILinkableObject_var pointed;
    EXPECT_TRUE(SUCCEEDED(port->GetPointedObject(pointed)));
    EXPECT_FALSE(pointed);
    EXPECT_EQ(port->SetPointedObject(VYRILinkableObject_var()), E_INVALIDARG);
}

TEST_F(PortsTest, EveryPortUpdatesCountingEachCallAndHandsBackAnObjectOnlyWhenSetTo)
{
    const VYRBaseUnknown_var port = VYRModel::Publish(tray_, "QEFSUPPORT-RefPoint1", Point(1));
    VYRIAssemblyUpdateActor_var actor(port);
    ASSERT_TRUE(actor);

    VYRJournal::Start();
    VYRBaseUnknown* result = nullptr;
    EXPECT_EQ(actor->Update(result), S_OK);
    EXPECT_EQ(result, nullptr);

    VYRModel::SetUpdateHandsBackObject(true);
    EXPECT_EQ(actor->Update(result), S_OK);
    ASSERT_NE(result, nullptr);
    result->Release();

    EXPECT_EQ(VYRModel::UpdateCount(port), 2);
    EXPECT_EQ(VYRJournal::Count("VYRIAssemblyUpdateActor::Update QEFSUPPORT-RefPoint1"), 2);
}

}  // namespace
