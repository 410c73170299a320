#include "PortListing.h"
#include "VYRConveniences.h"

#include "HostAdoption.h"
#include "ObjectRegistry.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRModel.h"

std::vector<PortListing::Port> PortListing::Of(const VYRBaseUnknown_var& reference)
{
    std::vector<Port> listed;
    VYRIPLMPorts_var owner(reference);
    if (!owner) return listed;
    VYRIPLMObjectIterator* raw = nullptr;
    const HRESULT status = owner->ListPorts(raw);
    VYRIPLMObjectIterator_var iterator = Adopt<VYRIPLMObjectIterator_var>(raw);
    if (FAILED(status) || !iterator) return listed;

    VYRBaseUnknown_var next;
    while (SUCCEEDED(iterator->Next(next))) {
        VYRIPLMPort_var port(next);
        next = nullptr;
        if (!port) continue;
        Port entry;
        VYRUnicodeString name;
        port->GetName(name);
        entry.name = VYRStr(name);
        entry.port = port;
        VYRILinkableObject_var pointed;
        port->GetPointedObject(pointed);
        entry.pointed = pointed;
        VYRILinkableObject_var element;
        VYRIPrdLinkableObjectMediator_var mediator(pointed);
        if (mediator) mediator->GetGeometry(element);
        entry.element = element;
        entry.kind = VYRModel::FeatureGeometry(element, entry.coordinates);
        entry.throughPLO = pointed && element && !ObjectRegistry::Same(pointed, element);
        listed.push_back(std::move(entry));
    }
    return listed;
}
