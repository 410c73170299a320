/*
 * Chains platform calls to publish an element and to reach it again, stopping at the first step
 * that fails. For an element of another product, CreatePLO has BuildPLO make the linkable object,
 * which can then be given to CreatePort or CreatePublicationPort as what the port points to;
 * UpdatePort takes the port they hand back. Raw out pointers go through VYREnsAdopt, so a
 * reference handed out by a failing call is released as well.
 */
#include "VYREnsPortLinks.h"

#include "VYRCkeTypeProtectedServices.h"
#include "VYRDictionary.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsQuery.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPLOInfo.h"
#include "VYRIPLOInfoFactory.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"

namespace {

const char* const VYRPLOFactoryComponent = "VYRPrdLOFactory";

// The first representation instance of the context, or null. A listing whose first step fails
// has shown no instance, whatever it handed back.
VYRBaseUnknown_var VYRFirstRepInstance(VYRIPrdObject* context)
{
    VYRBaseUnknown_var instance;
    VYRIPLMRepInstances_var repInstances(static_cast<VYRBaseUnknown*>(context));
    if (!repInstances) return instance;

    int count = 0;
    // An empty context is answered from the count, without asking for a listing.
    if (FAILED(repInstances->GetNumberOfRepInstances(count)) || count <= 0) return instance;

    VYRIPLMObjectIterator_var iterator;
    HRESULT status = repInstances->ListRepInstances(VYREnsAdopt(iterator));
    if (FAILED(status) || !iterator) return instance;

    if (FAILED(iterator->Next(instance))) instance = nullptr;
    return instance;
}

}  // namespace

VYRBaseUnknown_var VYREnsPortLinks::BuildPLO(VYRIPrdObject* context, VYRILinkableObject* element)
{
    // Stays null until the build at the end, so each early return below answers null.
    VYRBaseUnknown_var result;

    VYRIPLOInfoFactory_var factory;
    HRESULT status = VYRInstantiateComponent(VYRPLOFactoryComponent, IID_VYRIPLOInfoFactory, VYREnsAdopt(factory));
    if (FAILED(status) || !factory) return result;

    VYRIPLOInfo_var info;
    status = factory->CreatePLOInfo(VYREnsAdopt(info));
    if (FAILED(status) || !info) return result;

    // A description that refused its mode, target or context would build a PLO that reaches
    // another element than the one asked for, or none; a build that fails hands back nothing usable.
    if (FAILED(info->SetMode(0))) return result;
    if (FAILED(info->SetTarget(VYRBaseUnknown_var(element)))) return result;

    VYRBaseUnknown_var repInstance = VYRFirstRepInstance(context);
    if (!repInstance) return result;

    // The context is the representation instance seen as a linkable object, not the product given
    // by the caller; that product only serves to find the instance.
    if (FAILED(info->SetContext(VYRILinkableObject_var(repInstance)))) return result;
    // The adoption fills result as soon as the condition has been evaluated, before the assignment
    // runs, so the assignment also drops an object that a failed build handed back.
    if (FAILED(info->BuildLinkableObject(VYREnsAdopt(result)))) result = nullptr;
    return result;
}

HRESULT VYREnsPortLinks::CreatePLO(VYRIPrdObject* context, VYRILinkableObject* element, VYRILinkableObject_var& plo)
{
    VYRBaseUnknown_var built = BuildPLO(context, element);
    if (!built) return E_FAIL;
    return VYREnsQuery::Into(built, plo);
}

HRESULT VYREnsPortLinks::UpdatePort(VYRBaseUnknown_var& port)
{
    VYRIPLMPort_var plmPort(port);
    // The handle is empty when the object does not answer as a port.
    if (!plmPort) return E_INVALIDARG;

    VYRIAssemblyUpdateActor_var actor;
    HRESULT status = VYREnsQuery::Into(plmPort, actor);
    // Without an actor there is nothing to run, and the query's own status is the answer.
    if (FAILED(status) || !actor) return status;

    VYRBaseUnknown_var result;  // released with the handle, never looked at
    return actor->Update(VYREnsAdopt(result));
}

HRESULT VYREnsPortLinks::ElementBehind(const VYRILinkableObject_var& pointed, VYRILinkableObject_var& element)
{
    VYRIPrdLinkableObjectMediator_var mediator(pointed);
    if (!mediator) return S_OK;
    return mediator->GetGeometry(element);
}

HRESULT VYREnsPortLinks::CreatePort(const VYRIPLMPorts_var& ports, const VYRIType_var& type,
                                    const VYRUnicodeString& name, const VYRILinkableObject_var& pointed,
                                    VYRBaseUnknown_var& port)
{
    // ports must hold an object, as the call goes through it without a test. The port handle is
    // passed on as it is, so the caller should look at both the status and the port.
    return ports->CreatePort(type, name, nullptr, pointed, port, nullptr);
}

HRESULT VYREnsPortLinks::CreatePublicationPort(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name,
                                               const VYRILinkableObject_var& pointed, VYRBaseUnknown_var& port)
{
    VYRIType_var type;
    HRESULT status =
        VYRCkeTypeProtectedServices::RetrieveKnowledgeType(VYREnsPublicationScheme::PublicationPortType, type);
    // No port is tried without its type, so a failed retrieval leaves the caller's port handle
    // untouched.
    if (FAILED(status)) return status;
    return CreatePort(ports, type, name, pointed, port);
}
