// Every PLM data operation passes the fault gate: armed to fail with a status, the operation
// answers that status (or, for one that answers a value, its value for failure) and does nothing.
#include "PlatformTest.h"
#include "VYRConveniences.h"

#include <functional>

#include "VYRCkePLMNavPublicServices.h"
#include "VYRCkePLMNavServices.h"
#include "VYRCkeTypeProtectedServices.h"
#include "VYRDictionary.h"
#include "VYREsbLinkServices.h"
#include "VYRIAdpExtType.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMNavInstance.h"
#include "VYRIPLMNavOccurrence.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPortPointer.h"
#include "VYRIPLMPorts.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPLOInfo.h"
#include "VYRIPLOInfoFactory.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrdObject.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRIType.h"
#include "VYRIValue.h"
#include "VYRListPtrVYRBaseUnknown.h"
#include "VYRPLMClientCore.h"
#include "VYRPLMClientCoreKeyCreation.h"
#include "VYRPLMClientCoreKeyRegistration.h"
#include "VYRPLMTypeH.h"
#include "VYRParmDictionary.h"
#include "VYRPropertiesProvider.h"
#include "VYRTestStatuses.h"
#include "VYRWMMPExtendable.h"
#include "VYRWMMPExtension.h"

namespace {

using vyrtest::kInjected;

// Raw out pointers handed back by a case are released by it.
template <class T>
void Drop(T*& pointer)
{
    // Accepts null, so a case can call it whether or not the operation handed something back. The
    // pointer is null afterwards, which is why cases test it before they drop it.
    if (pointer) pointer->Release();
    pointer = nullptr;
}

// One gated operation and the check for its failure. The op text must be the name the operation
// uses at the gate, because the test arms the gate by it.
struct GateCase {
    const char* op;
    // Runs the operation once; true when its failure came back (and nothing was done).
    std::function<bool()> failed;
};

// Builds one small model that all cases share: a support with a published point, an empty section
// port, an instance, an occurrence and an extension. Cases compare against the values set here, so
// changing a name or number in SetUp means changing the cases that rely on it.
class FaultGateTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        tray_ = VYRModel::SupportReference("Tray");
        point_ = VYRModel::Point(VYRModel::PartOf(tray_), {0.1, 0, 0});
        // published_ points at point_, while section_ is left without a target, so the
        // SetPointedObject case can tell that nothing was set.
        published_ = VYRModel::Publish(tray_, "Published", point_);
        section_ = VYRModel::EmptyPort(tray_, "ROUTINGSECTION.1", "SectionRoutingPort");
        instance_ = VYRModel::Instance(tray_);
        occurrence_ = VYRModel::Occurrence({instance_});
        extension_ = VYRModel::Extension(tray_, "PCCMemPLMEnsRefSupport", "PLMEnsRefSupport");
        // The value "Text" and the length 0.5 below are what the valuation cases expect to find
        // unchanged after their refused writes.
        text_ = VYRModel::StringParameter("Name", "Text");
        real_ = VYRModel::LengthParameter("Length", 0.5);
        // The status is not looked at here; a type that could not be retrieved leaves type_ empty
        // and stops the test at the assertion below.
        VYRCkeTypeProtectedServices::RetrieveKnowledgeType("SharedSupportPart", type_);
        ASSERT_TRUE(published_ && section_ && occurrence_ && extension_ && type_);
    }

    void TearDown() override
    {
        // Drops the handles before the base class tears down. As members they would otherwise keep
        // their objects until the fixture is destroyed, which GoogleTest does after TearDown.
        tray_ = point_ = published_ = section_ = instance_ = occurrence_ = extension_ = nullptr;
        text_ = real_ = nullptr;
        type_ = nullptr;
        PlatformTest::TearDown();
    }

    std::vector<GateCase> Cases();

    // A new PLO description from the platform's factory, reached without passing the gate.
    static VYRIPLOInfo_var PLOInfo()
    {
        // Hides the calls below from the gate until the function returns. The variable needs its
        // name: an unnamed temporary would end with this statement and the calls would be seen
        // again.
        VYRFaultGate::Suspension unseen;
        VYRIPLOInfoFactory* factory = nullptr;
        VYRInstantiateComponent("VYRPrdLOFactory", IID_VYRIPLOInfoFactory, reinterpret_cast<void**>(&factory));
        VYRIPLOInfo* info = nullptr;
        // If the component could not be instantiated the factory is still null; info then stays
        // null as well and an empty handle is returned.
        if (factory) factory->CreatePLOInfo(info);
        // The handle takes its own reference, so the raw one can be dropped before the handle is
        // returned.
        VYRIPLOInfo_var held(info);
        Drop(info);
        Drop(factory);
        return held;
    }

    VYRBaseUnknown_var tray_, point_, published_, section_, instance_, occurrence_, extension_;
    VYRICkeParm_var text_, real_;
    VYRIType_var type_;
};

// Builds the table of operations and their checks. This body runs once, before the gate is armed,
// so the calls made here work normally; the lambdas run later, one by one, each with its own
// operation armed. They capture the local handles by copy, because these are gone when the lambdas
// run, and reach the fixture's members through this.
std::vector<GateCase> FaultGateTest::Cases()
{
    // Accepts the injected status alone. An operation that failed for a reason of its own would
    // give another code and not pass as the armed failure.
    auto status = [](HRESULT hr) { return hr == kInjected; };
    VYRIPLMPorts_var ports(tray_);
    VYRIPLMPort_var port(published_);
    VYRIEnsPLMAttrAccess_var access(tray_);
    VYRIEnsPLMEntity_var support(tray_), profiled(section_);
    VYRILinkableObject_var point(point_);
    VYRILinkableObject_var plo;
    // Fetched here while the gate is not armed; the GetGeometry case needs this linkable object to
    // ask its question.
    port->GetPointedObject(plo);

    // Operations without a status are asked where their normal answer differs from the one for
    // failure. The support normally answers true to IsSupport, for example, so false shows that
    // the fault took effect.
    return {
        // Kinds and product structure
        {"VYRIEnsPLMEntity::IsSupport", [=, this] { return !support->IsSupport(); }},
        {"VYRIEnsPLMEntity::IsEquipment",
         [=, this] { return !VYRIEnsPLMEntity_var(VYRModel::EquipmentReference("Box"))->IsEquipment(); }},
        {"VYRIEnsPLMEntity::IsOtherEnsType",
         [=, this] {
             // A discipline naming PLMEnsRefSupport itself normally makes the reference one of the
             // other kinds, so the answer without a fault would be true.
             return !VYRIEnsPLMEntity_var(VYRModel::TypedReference("R", "PLMEnsRefSupport"))->IsOtherEnsType();
         }},
        {"VYRIEnsPLMEntity::IsProfiledSection", [=, this] { return !profiled->IsProfiledSection(); }},
        {"VYRIPrdObject::IsReference", [=, this] { return !VYRIPrdObject_var(tray_)->IsReference(); }},
        {"VYRIPrdObject::GetReferenceObject",
         [=, this] {
             VYRBaseUnknown* reference = nullptr;
             bool failed = status(VYRIPrdObject_var(instance_)->GetReferenceObject(reference, CLSID_VYRBaseUnknown));
             // The pointer has to be tested before Drop, which sets it to null; tested afterwards
             // the condition would hold whatever the operation had handed out.
             failed = failed && !reference;
             Drop(reference);
             return failed;
         }},
        {"VYRIPLMNavInstance::GetReference",
         [=, this] {
             VYRBaseUnknown* reference = nullptr;
             bool failed = status(VYRIPLMNavInstance_var(instance_)->GetReference(reference)) && !reference;
             Drop(reference);
             return failed;
         }},
        {"VYRIPLMNavOccurrence::GetInstance",
         [=, this] {
             VYRBaseUnknown* instance = nullptr;
             bool failed = status(VYRIPLMNavOccurrence_var(occurrence_)->GetInstance(instance)) && !instance;
             Drop(instance);
             return failed;
         }},
        {"VYRIPLMNavOccurrence::GetReference",
         [=, this] {
             VYRBaseUnknown* reference = nullptr;
             bool failed = status(VYRIPLMNavOccurrence_var(occurrence_)->GetReference(reference)) && !reference;
             Drop(reference);
             return failed;
         }},
        {"VYRIPLMRepInstances::GetNumberOfRepInstances",
         [=, this] {
             // Starts from a number the call would not give for this model, so an operation that
             // wrote any count before failing, even 0, is noticed.
             int count = 77;
             return status(VYRIPLMRepInstances_var(tray_)->GetNumberOfRepInstances(count)) && count == 77;
         }},
        {"VYRIPLMRepInstances::ListRepInstances",
         [=, this] {
             VYRIPLMObjectIterator* iterator = nullptr;
             bool failed = status(VYRIPLMRepInstances_var(tray_)->ListRepInstances(iterator)) && !iterator;
             Drop(iterator);
             return failed;
         }},
        {"VYRIPLMObjectIterator::Next",
         [=, this] {
             VYRIPLMObjectIterator* iterator = nullptr;
             // Listing is a different operation from the armed one, so it delivers a real iterator
             // and the fault strikes at Next.
             VYRIPLMRepInstances_var(tray_)->ListRepInstances(iterator);
             VYRBaseUnknown_var object;
             bool failed = status(iterator->Next(object)) && !object;
             Drop(iterator);
             return failed;
         }},
        {"VYRIPLMObjectIterator::NextObject",
         [=, this] {
             VYRIPLMObjectIterator* iterator = nullptr;
             // Uses the port list as its source, where the case for Next uses representation
             // instances; the armed NextObject is again the first call to fail.
             ports->ListPorts(iterator);
             VYRBaseUnknown* object = nullptr;
             bool failed = status(iterator->NextObject(object)) && !object;
             Drop(object);
             Drop(iterator);
             return failed;
         }},
        // Attributes, parameters and types
        {"VYRIEnsPLMAttrAccess::GetAttributeValue",
         [=, this] {
             VYRICkeParm_var value;
             return status(access->GetAttributeValue("V_discipline", value)) && !value;
         }},
        {"VYRIEnsPLMAttrAccess::SetAttributeValue",
         [=, this] {
             // Writing text_ would turn the discipline into "Text". Reading back
             // "SharedSupportPart", the value the support was created with, shows the write did
             // not happen.
             return status(access->SetAttributeValue("V_discipline", text_)) &&
                    VYRModel::GetString(tray_, "V_discipline") == "SharedSupportPart";
         }},
        {"VYRIPsiPLMPropertiesForApplication::SetValue",
         [=, this] {
             // The value goes in under the parameter's own name, so a write that slipped through
             // would leave an attribute "Name" on the tray.
             return status(VYRIPsiPLMPropertiesForApplication_var(tray_)->SetValue(VYRIValue_var(text_))) &&
                    !VYRModel::HasAttribute(tray_, "Name");
         }},
        {"VYRICkeParm::GetValue", [=, this] { return !text_->GetValue(); }},
        {"VYRICkeParm::HasValue", [=, this] { return !text_->HasValue(); }},
        {"VYRICkeParm::GetName", [=, this] { return text_->GetName().IsEmpty(); }},
        {"VYRICkeParm::ValuateFromString",
         [=, this] {
             // Reads the value back through GetValue and AsString, which have gate names of their
             // own and so still answer while ValuateFromString is armed.
             return status(text_->ValuateFromString("Other")) && VYRStr(text_->GetValue()->AsString()) == "Text";
         }},
        {"VYRICkeParm::ValuateFromInteger",
         [=, this] { return status(real_->ValuateFromInteger(3)) && real_->GetValue()->AsReal() == 0.5; }},
        {"VYRICkeParm::ValuateFromReal",
         [=, this] { return status(real_->ValuateFromReal(0.7)) && real_->GetValue()->AsReal() == 0.5; }},
        {"VYRICkeInst::AsString", [=, this] { return text_->GetValue()->AsString().IsEmpty(); }},
        {"VYRICkeInst::AsInteger",
         [=, this] { return VYRICkeParm_var(VYRModel::IntegerParameter("N", 1))->GetValue()->AsInteger() == -1; }},
        {"VYRICkeInst::AsReal", [=, this] { return real_->GetValue()->AsReal() == 0.0; }},
        {"VYRIValue::GetValueName", [=, this] { return VYRIValue_var(text_)->GetValueName().IsEmpty(); }},
        {"VYRIValue::GetValueText", [=, this] { return VYRIValue_var(text_)->GetValueText().IsEmpty(); }},
        {"VYRParmDictionary::GetVolatileFactory", [=, this] { return !VYRParmDictionary::GetVolatileFactory(); }},
        {"VYRICkeParmFactory::CreateString",
         [=, this] { return !VYRParmDictionary::GetVolatileFactory()->CreateString("S", "s"); }},
        {"VYRICkeParmFactory::CreateLength",
         [=, this] { return !VYRParmDictionary::GetVolatileFactory()->CreateLength("L", 0.1); }},
        {"VYRICkeParmFactory::CreateInteger",
         [=, this] { return !VYRParmDictionary::GetVolatileFactory()->CreateInteger("I", 1); }},
        {"VYRIType::GetName", [=, this] { return type_->GetName().IsEmpty(); }},
        {"VYRIType::IsKindOf", [=, this] { return !type_->IsKindOf(type_); }},
        {"VYRCkeTypeProtectedServices::RetrieveKnowledgeType",
         [=, this] {
             VYRIType_var type;
             return status(VYRCkeTypeProtectedServices::RetrieveKnowledgeType("RZMPort", type)) && !type;
         }},
        {"VYRCkePLMNavPublicServices::RetrieveKnowledgeType",
         [=, this] {
             VYRIType_var type;
             // The same question as in the case before, but asked through the other service, which
             // has its own name at the gate and therefore needs its own case.
             return status(VYRCkePLMNavPublicServices::RetrieveKnowledgeType("RZMPort", type)) && !type;
         }},
        {"VYRCkeTypeProtectedServices::FindFirstKorvType",
         [=, this] {
             VYRIType_var first;
             return status(VYRCkeTypeProtectedServices::FindFirstKorvType(type_, first)) && !first;
         }},
        {"VYRCkePLMNavServices::RetrievePackageNameFromType",
         [=, this] {
             VYRUnicodeString package;
             return status(VYRCkePLMNavServices::RetrievePackageNameFromType(type_, package)) && package.IsEmpty();
         }},
        // Ports
        {"VYRIPLMPorts::ListPorts",
         [=, this] {
             VYRIPLMObjectIterator* iterator = nullptr;
             bool failed = status(ports->ListPorts(iterator)) && !iterator;
             Drop(iterator);
             return failed;
         }},
        {"VYRIPLMPorts::GetPortByName",
         [=, this] {
             VYRBaseUnknown_var found;
             return status(ports->GetPortByName("Published", found)) && !found;
         }},
        {"VYRIPLMPorts::CreatePort",
         [=, this] {
             VYRIType_var rzm;
             // This lookup runs with the gate armed for CreatePort, so it still succeeds and the
             // creation gets a valid type.
             VYRCkeTypeProtectedServices::RetrieveKnowledgeType("RZMPort", rzm);
             VYRBaseUnknown_var created;
             // Looks at the result handle and at the model: an empty handle alone would not show
             // that the port was left uncreated.
             return status(ports->CreatePort(rzm, "New", nullptr, VYRILinkableObject_var(), created, nullptr)) &&
                    !created && !VYRModel::PortNamed(tray_, "New");
         }},
        {"VYRIPLMPorts::RemovePortByName",
         [=, this] { return status(ports->RemovePortByName("Published")) && VYRModel::PortNamed(tray_, "Published"); }},
        {"VYRIPLMPort::GetName",
         [=, this] {
             VYRUnicodeString name;
             return status(port->GetName(name)) && name.IsEmpty();
         }},
        {"VYRIPLMPort::GetPointedObject",
         [=, this] {
             VYRILinkableObject_var pointed;
             return status(port->GetPointedObject(pointed)) && !pointed;
         }},
        {"VYRIPLMPort::SetPointedObject",
         [=, this] {
             // Aims the empty section port at the point. A port that already had a target could
             // not show whether the call had set one.
             return status(VYRIPLMPort_var(section_)->SetPointedObject(point)) &&
                    !VYRModel::PublishedElement(tray_, "ROUTINGSECTION.1");
         }},
        {"VYRIPLMPort::GetPointer",
         [=, this] {
             VYRIPLMPortPointer_var pointer;
             return status(port->GetPointer(pointer)) && !pointer;
         }},
        {"VYRIPLMPort::GetOwner",
         [=, this] {
             VYRBaseUnknown_var owner;
             return status(port->GetOwner(owner)) && !owner;
         }},
        {"VYRIPLMPortPointer::GetPointedObject",
         [=, this] {
             VYRIPLMPortPointer_var pointer;
             // GetPointer passes the gate under its own name and delivers the pointer; its
             // GetPointedObject is the call that must fail, not the port's operation of the same
             // name.
             port->GetPointer(pointer);
             VYRILinkableObject_var pointed;
             return status(pointer->GetPointedObject(pointed)) && !pointed;
         }},
        {"VYRIAssemblyUpdateActor::Update",
         [=, this] {
             VYRBaseUnknown* result = nullptr;
             // The update counter of the port must still be 0, as no earlier case updates it; a
             // refused update that had done its work would have raised it.
             bool failed = status(VYRIAssemblyUpdateActor_var(published_)->Update(result)) &&
                           VYRModel::UpdateCount(published_) == 0;
             Drop(result);
             return failed;
         }},
        // Linkable objects and PLOs
        {"VYRIPrdLinkableObjectMediator::GetGeometry",
         [=, this] {
             VYRILinkableObject_var geometry;
             return status(VYRIPrdLinkableObjectMediator_var(plo)->GetGeometry(geometry)) && !geometry;
         }},
        {"VYREsbLinkServices::ExtractLinkableObject",
         [=, this] {
             VYRILinkableObject* linkable = nullptr;
             bool failed =
                 status(VYREsbLinkServices::ExtractLinkableObject(linkable, VYRIPrdObject_var(tray_), point)) &&
                 !linkable;
             Drop(linkable);
             return failed;
         }},
        {"VYREsbLinkServices::IsGivenObjectPublished",
         [=, this] { return status(VYREsbLinkServices::IsGivenObjectPublished(point_)); }},
        {"VYRIPLOInfoFactory::CreatePLOInfo",
         [=, this] {
             VYRIPLOInfoFactory* factory = nullptr;
             // Instantiates the factory itself instead of using PLOInfo(), because that helper
             // hides CreatePLOInfo from the gate and the armed fault would not fire.
             VYRInstantiateComponent("VYRPrdLOFactory", IID_VYRIPLOInfoFactory, reinterpret_cast<void**>(&factory));
             VYRIPLOInfo* info = nullptr;
             bool failed = status(factory->CreatePLOInfo(info)) && !info;
             Drop(info);
             Drop(factory);
             return failed;
         }},
        {"VYRIPLOInfo::SetMode", [=, this] { return status(PLOInfo()->SetMode(0)); }},
        {"VYRIPLOInfo::SetTarget", [=, this] { return status(PLOInfo()->SetTarget(point_)); }},
        {"VYRIPLOInfo::SetContext",
         [=, this] { return status(PLOInfo()->SetContext(VYRILinkableObject_var(VYRModel::RepInstanceOf(tray_)))); }},
        {"VYRIPLOInfo::BuildLinkableObject",
         [=, this] {
             VYRIPLOInfo_var info = PLOInfo();
             // Target and context are set first, so the description is filled in as for a real
             // build and BuildLinkableObject is the call that refuses.
             info->SetTarget(point_);
             info->SetContext(VYRILinkableObject_var(VYRModel::RepInstanceOf(tray_)));
             VYRBaseUnknown* built = nullptr;
             bool failed = status(info->BuildLinkableObject(built)) && !built;
             Drop(built);
             return failed;
         }},
        // PLM extensions
        {"VYRWMMPExtendable::ListExtensions",
         [=, this] {
             VYRListPtrVYRBaseUnknown extensions;
             return status(VYRWMMPExtendable(tray_).ListExtensions(extensions)) && extensions.Size() == 0;
         }},
        {"VYRWMMPExtension::GetExtendedObject",
         [=, this] {
             VYRBaseUnknown* extended = nullptr;
             bool failed = status(VYRWMMPExtension(extension_).GetExtendedObject(extended)) && !extended;
             Drop(extended);
             return failed;
         }},
        {"VYRWMMPExtension::GetExtensionType",
         [=, this] {
             VYRIAdpExtType* type = nullptr;
             bool failed = status(VYRWMMPExtension(extension_).GetExtensionType(type)) && !type;
             Drop(type);
             return failed;
         }},
        {"VYRPLMTypeH::GetIType",
         [=, this] {
             VYRIAdpExtType* extensionType = nullptr;
             // Fetches the extension's type for real, as the armed operation is the GetIType call
             // on the handle made from it.
             VYRWMMPExtension(extension_).GetExtensionType(extensionType);
             VYRIType* type = nullptr;
             bool failed = status(VYRPLMTypeH(extensionType).GetIType(type)) && !type;
             Drop(type);
             Drop(extensionType);
             return failed;
         }},
        {"VYRIAdpExtType::GetName",
         [=, this] {
             VYRIAdpExtType* type = nullptr;
             VYRWMMPExtension(extension_).GetExtensionType(type);
             // The type must be read before it is dropped, since Drop may end its last reference
             // and nulls the pointer.
             bool failed = type->GetName().IsEmpty();
             Drop(type);
             return failed;
         }},
        // Client core
        {"VYRPLMClientCoreKeyCreation", [] { return VYRString(VYRPLMClientCoreKeyCreation()) == VYRString(""); }},
        {"VYRPLMClientCore::KeyRegistration",
         [] {
             // The registration gives no status to compare, so the sizes of the list before and
             // after tell whether a key was added. The editor case below does the same.
             const size_t before = VYRModel::RegisteredKeys().size();
             VYRPLMClientCoreKeyRegistration("FaultDictionary", "FaultKey");
             return VYRModel::RegisteredKeys().size() == before;
         }},
        {"VYRPropertiesProvider::AddRZMEditorProperties",
         [] {
             const size_t before = VYRModel::RegisteredEditors().size();
             VYRPropertiesProvider::AddRZMEditorProperties("FaultEditor");
             return VYRModel::RegisteredEditors().size() == before;
         }},
        {"VYRPLMClientCore::InitialiseDictionary",
         [=, this] { return status(VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary")); }},
    };
}

TEST_F(FaultGateTest, EveryOperationArmedToFailAnswersItsFailure)
{
    // The table is built once and the model is not rebuilt between cases, so a case that changed
    // the model would disturb those after it.
    for (const GateCase& c : Cases()) {
        SCOPED_TRACE(c.op);
        VYRFaultGate::Arm(c.op, 1, VYRFaultMode::Status, kInjected);
        // Kept in a variable so that the gate can be asked and disarmed before the result is
        // judged.
        const bool failed = c.failed();
        // Proves that the operation passed the gate under the name in the table. With a misspelt
        // name nothing would be injected, and a case could still look failed for some other
        // reason.
        EXPECT_TRUE(VYRFaultGate::Fired());
        // Must come before the next round, whose preparing calls expect a gate that lets them
        // through.
        VYRFaultGate::Disarm();
        EXPECT_TRUE(failed);
    }
}

}  // namespace
