// What publishing an element on a support takes besides its name, shared by every subsystem that
// publishes: the creation of a port, the linkable object (PLO) through which a port points to an element of another
// product, the refresh of a new port through its assembly update actor, and the element behind
// what a port points to.
#pragma once

#include "VYRPlatformTypes.h"

class VYREnsPortLinks {
public:
    // The linkable object that the PLO factory builds for the element in the first representation
    // instance of the context, or null when a step fails (the description's mode, target, context
    // and build included, and the listing of the instances) or hands back nothing.
    static VYRBaseUnknown_var BuildPLO(VYRIPrdObject* context, VYRILinkableObject* element);
    // The same, as its VYRILinkableObject: E_FAIL when nothing was built, else the query's status.
    static HRESULT CreatePLO(VYRIPrdObject* context, VYRILinkableObject* element, VYRILinkableObject_var& plo);

    // Creates a port of the type under the name, pointing at the linkable object (none: at
    // nothing). Answers the creation's own status; port holds what it handed back, which exists
    // whatever the status says. A success without a port has created nothing.
    static HRESULT CreatePort(const VYRIPLMPorts_var& ports, const VYRIType_var& type, const VYRUnicodeString& name,
                              const VYRILinkableObject_var& pointed, VYRBaseUnknown_var& port);
    // The same for a publication: the port is of the publication port type, retrieved first. The
    // status is the retrieval's when it fails, else the creation's.
    static HRESULT CreatePublicationPort(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name,
                                         const VYRILinkableObject_var& pointed, VYRBaseUnknown_var& port);

    // Asks the port's update actor to refresh it; E_INVALIDARG for an object that is no port,
    // else the status of the query or of the update.
    static HRESULT UpdatePort(VYRBaseUnknown_var& port);

    // The element behind the object a port points to: the geometry its mediator hands back. S_OK
    // with no element when the pointed object is null or has no mediator; otherwise the status of
    // the mediator's answer, with the element when it handed one back.
    static HRESULT ElementBehind(const VYRILinkableObject_var& pointed, VYRILinkableObject_var& element);
};
