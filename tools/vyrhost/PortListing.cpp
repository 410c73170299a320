#include "PortListing.h"
#include "VYRConveniences.h"

#include "HostAdoption.h"
#include "ObjectRegistry.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRModel.h"

std::vector<PortListing::Port> PortListing::Of(const VYRBaseUnknown_var& reference, Asked asked)
{
    std::vector<Port> listed;
    VYRIPLMPorts_var owner(reference);
    if (!owner) return listed;
    VYRIPLMObjectIterator* raw = nullptr;
    const HRESULT status = owner->ListPorts(raw);
    VYRIPLMObjectIterator_var iterator = Adopt<VYRIPLMObjectIterator_var>(raw);
    if (FAILED(status) || !iterator) return listed;

    listed.reserve(4);                   // a support of one section, in one small block
    std::vector<VYRMathVector> unasked;  // the coordinates not asked for, read into one place
    VYRBaseUnknown_var next;
    while (SUCCEEDED(iterator->Next(next))) {
        Port& entry = listed.emplace_back();
        entry.port = next;  // each answer is read straight into the entry's own handles
        next = nullptr;
        if (!entry.port) {
            listed.pop_back();
            continue;
        }
        VYRUnicodeString name;  // empty when the port gives none
        entry.port->GetName(name);
        entry.name.assign(name.ConvertToChar(), static_cast<std::size_t>(name.GetLengthInChar()));
        entry.port->GetPointedObject(entry.pointed);
        if (VYRIPrdLinkableObjectMediator_var mediator(entry.pointed); mediator) mediator->GetGeometry(entry.element);
        entry.kind = VYRModel::FeatureGeometry(entry.element, asked.coordinates ? entry.coordinates : unasked);
        if (asked.throughPLO)
            entry.throughPLO = entry.pointed && entry.element && !ObjectRegistry::Same(entry.pointed, entry.element);
    }
    return listed;
}
