#include "VYREEscSupportManagement.h"

#include "VYRCkeTypeProtectedServices.h"
#include "VYREnsPortLinks.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsQuery.h"
#include "VYREnsReferenceAxis.h"
#include "VYREnsScopeGuard.h"
#include "VYREsbGeometricalServices.h"
#include "VYREsbLinkServices.h"
#include "VYREscSectionAddition.h"
#include "VYRICkeParm.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRILinkableObject.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRISpecObject.h"
#include "VYRIType.h"
#include "VYRPlane.h"

VYREnsImplementExtension(VYREEscSupportManagement, VYRIEscSupportManagement, "PCCMemRZMReference", VYREnsTypes({}))

namespace {

// Deletes the element from its part; no element, or one that is no feature, deletes nothing.
void DeleteFeature(const VYRBaseUnknown_var& element)
{
    VYRISpecObject_var feature(element);
    if (!feature) return;
    VYREsbGeometricalServices::RemoveObject(feature, true);
}

// The entry plane must meet the output plane in a line and stand perpendicular to the base plane
// (without one, to the default plane).
HRESULT VYRPlanesFitASection(const VYREEscSupportManagement::AdvancedRequest& request)
{
    VYRMathPlane entryMath, outputMath, baseMath;
    if (FAILED(request.entryGeometry->GetMathPlane(entryMath)) ||
        FAILED(request.outputGeometry->GetMathPlane(outputMath)))
        return E_FAIL;
    if (request.baseGeometry && FAILED(request.baseGeometry->GetMathPlane(baseMath))) return E_FAIL;

    VYRMathLine crossing;
    if (entryMath.Intersect(outputMath, crossing) == 1) return E_FAIL;
    VYRMathVector entryNormal, baseNormal;
    entryMath.GetNormal(entryNormal);
    baseMath.GetNormal(baseNormal);
    if (entryNormal.IsOrthogonal(baseNormal) != 1) return E_FAIL;
    return S_OK;
}

}  // namespace

HRESULT VYREEscSupportManagement::AddProfiledSection(const VYRBaseUnknown_var& axisSystem,
                                                     const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height,
                                                     const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section,
                                                     int shape, int arrangement)
{
    if (!axisSystem || !depth || !height || !!section) return E_INVALIDARG;

    VYRIMf3DAxisSystem_var axis(axisSystem);
    if (!axis) return E_INVALIDARG;
    VYRIEscSupportReference_var supportReference(this);
    VYRIPLMPorts_var ports(this);
    VYRIEnsPLMEntity_var entity(this);
    VYRIEnsFactory_var factory(this);
    if (!supportReference || !ports || !entity || !factory) return E_FAIL;

    VYREscSectionAddition addition(ports);
    return Undoable(addition, section, [&] {
        return AddProfiledSteps(addition, axisSystem, depth, height, width, section, shape, arrangement);
    });
}

HRESULT VYREEscSupportManagement::AddProfiledSteps(VYREscSectionAddition& addition,
                                                   const VYRBaseUnknown_var& axisSystem,
                                                   const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height,
                                                   const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section,
                                                   int shape, int arrangement)
{
    VYRILinkableObject_var linkable(axisSystem);
    if (!linkable) return E_FAIL;

    int number = -1;
    VYRUnicodeString name;
    if (FAILED(addition.NextSection(VYREnsPublication::ProfiledSection, number, name))) return E_FAIL;

    VYRIType_var type;
    if (FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType(VYREnsPublicationScheme::ProfiledSectionPortType,
                                                                  type)) ||
        !type)
        return E_FAIL;

    if (FAILED(addition.ClaimNew(name))) return E_FAIL;

    VYRBaseUnknown_var port;
    if (FAILED(CreateSectionPort(linkable, name, type, port)) || !port) return E_FAIL;

    VYRIEscProfiledSection_var profiled(port);
    if (!profiled) return E_FAIL;

    if (FAILED(profiled->SetDepth(VYRICkeParm_var(depth)))) return E_FAIL;
    if (FAILED(profiled->SetShape(shape))) return E_FAIL;
    if (FAILED(profiled->SetHeight(VYRICkeParm_var(height)))) return E_FAIL;
    if (FAILED(profiled->SetWidth(VYRICkeParm_var(width)))) return E_FAIL;
    if (FAILED(profiled->SetSectionArrangement(arrangement))) return E_FAIL;

    section = profiled;
    if (!section) return E_FAIL;
    return S_OK;
}

HRESULT VYREEscSupportManagement::AddAdvancedSection(const VYRBaseUnknown_var& entryPoint,
                                                     const VYRBaseUnknown_var& entryPlane,
                                                     const VYRBaseUnknown_var& outputPlane,
                                                     const VYRBaseUnknown_var& basePlane, VYRBaseUnknown_var& section)
{
    if (!entryPoint || !entryPlane || !outputPlane || !!section) return E_INVALIDARG;

    VYRIEscSupportReference_var supportReference(this);
    VYRIPLMPorts_var ports(this);
    VYRIEnsPLMEntity_var entity(this);
    VYRIEnsFactory_var factory(this);
    VYRPlane_var entryGeometry(entryPlane);
    VYRPlane_var outputGeometry(outputPlane);
    VYRPlane_var baseGeometry(basePlane);
    if (!supportReference || !ports || !entity || !factory || !entryGeometry || !outputGeometry) return E_FAIL;

    VYREscSectionAddition addition(ports);
    return Undoable(addition, section, [&] {
        const AdvancedRequest request{entryPoint,    entryPlane,     outputPlane, basePlane,
                                      entryGeometry, outputGeometry, baseGeometry};
        return AddAdvancedSteps(addition, request, section);
    });
}

HRESULT VYREEscSupportManagement::AddAdvancedSteps(VYREscSectionAddition& addition, const AdvancedRequest& request,
                                                   VYRBaseUnknown_var& section)
{
    if (FAILED(VYRPlanesFitASection(request))) return E_FAIL;

    VYRILinkableObject_var linkable(request.entryPoint);
    if (!linkable) return E_FAIL;

    int number = -1;
    VYRUnicodeString name;
    if (FAILED(addition.NextSection(VYREnsPublication::EntryPoint, number, name))) return E_FAIL;

    VYRIType_var type;
    if (FAILED(
            VYRCkeTypeProtectedServices::RetrieveKnowledgeType(VYREnsPublicationScheme::PublicationPortType, type)) ||
        !type)
        return E_FAIL;

    // Every port that this addition may create, directly or through the section's setters. The
    // section's elements re-point a port that carries their name; a port of the section's own name
    // makes the creation fail, and an output plane port is re-pointed only while it points to
    // nothing.
    const VYREnsPublication lineOrBasePlane =
        !request.basePlane ? VYREnsPublication::EntryLine : VYREnsPublication::BasePlane;
    const VYRUnicodeString entryPlaneName = VYREnsPublicationScheme::Name(VYREnsPublication::EntryPlane, number);
    const VYRUnicodeString lineOrBasePlaneName = VYREnsPublicationScheme::Name(lineOrBasePlane, number);
    if (FAILED(addition.ClaimNew(name))) return E_FAIL;
    if (FAILED(addition.ClaimRepointed(entryPlaneName))) return E_FAIL;
    if (FAILED(addition.ClaimRepointed(lineOrBasePlaneName))) return E_FAIL;
    if (FAILED(addition.ClaimOutputPlane())) return E_FAIL;

    VYRBaseUnknown_var port;
    if (FAILED(CreateSectionPort(linkable, name, type, port)) || !port) return E_FAIL;

    VYRIEscAdvancedSection_var advanced(port);
    if (!advanced) return E_FAIL;
    if (FAILED(PublishAdvancedElements(addition, advanced, request, entryPlaneName, lineOrBasePlaneName)))
        return E_FAIL;

    section = advanced;
    if (!section) return E_FAIL;
    return S_OK;
}

// Sets the new section's entry plane, its entry line (a reference axis built through the entry
// point, without a base plane) or base plane, and the output plane, each under the name it claimed.
HRESULT VYREEscSupportManagement::PublishAdvancedElements(VYREscSectionAddition& addition,
                                                          const VYRIEscAdvancedSection_var& advanced,
                                                          const AdvancedRequest& request,
                                                          const VYRUnicodeString& entryPlaneName,
                                                          const VYRUnicodeString& lineOrBasePlaneName)
{
    addition.Publishing(entryPlaneName);
    if (FAILED(advanced->SetEntryPlane(request.entryPlane))) return E_FAIL;

    VYRIGSMLinePtDir_var axis;
    if (!request.basePlane) {
        VYRBaseUnknown_var point, plane;
        if (FAILED(VYREnsQuery::Identity(request.entryPoint, point)) || !point) return E_FAIL;
        if (FAILED(VYREnsQuery::Identity(request.entryPlane, plane)) || !plane) return E_FAIL;
        HRESULT status = VYREnsReferenceAxis::Create(point, plane, VYREnsAdopt(axis), &addition.BuiltFeatures());
        if (FAILED(status) || !axis) return E_FAIL;
    }

    addition.Publishing(lineOrBasePlaneName);
    HRESULT status =
        axis ? advanced->SetEntryLine(VYRBaseUnknown_var(axis)) : advanced->SetBasePlane(request.basePlane);
    if (FAILED(status)) return E_FAIL;

    // S_FALSE: the support already has an output plane, which stays.
    addition.Publishing(VYREnsPublicationScheme::OutputPlaneName);
    if (FAILED(advanced->SetOutputPlane(request.outputPlane))) return E_FAIL;
    return S_OK;
}

template <class Steps>
HRESULT VYREEscSupportManagement::Undoable(VYREscSectionAddition& addition, VYRBaseUnknown_var& section,
                                           const Steps& steps)
{
    // On a raised error the undo runs while the error is on its way to the caller, which receives
    // it unchanged.
    VYREnsScopeGuard undoWhileUnwinding([&] {
        section = nullptr;
        addition.Undo();
    });
    const HRESULT status = steps();
    undoWhileUnwinding.Dismiss();
    if (SUCCEEDED(status)) return S_OK;

    // What the undo could not take back is told by the status of the step that stayed undone.
    section = nullptr;
    const HRESULT left = addition.Undo();
    return FAILED(left) ? left : E_FAIL;
}

HRESULT VYREEscSupportManagement::RemoveSection(const VYRBaseUnknown_var& section)
{
    if (!section) return E_INVALIDARG;

    VYRIEscAdvancedSection_var advanced(section);
    VYRIEscProfiledSection_var profiled(section);
    VYRIPLMPorts_var ports(this);
    if (!ports) return E_FAIL;

    if (advanced) return RemoveAdvancedSection(ports, advanced);
    if (profiled) return RemoveProfiledSection(ports, profiled);
    return E_INVALIDARG;
}

HRESULT VYREEscSupportManagement::CreateSectionPort(VYRBaseUnknown* linkableObject, VYRUnicodeString name,
                                                    VYRIType_var& type, VYRBaseUnknown_var& port)
{
    port = nullptr;
    if (!linkableObject || name.IsEmpty() || !type) return E_INVALIDARG;

    VYRIPLMPorts_var ports(this);
    if (!ports) return E_FAIL;

    // An element already published cannot define a new section.
    if (SUCCEEDED(VYREsbLinkServices::IsGivenObjectPublished(VYRBaseUnknown_var(linkableObject)))) return E_FAIL;

    VYRIPrdObject_var product(this);
    VYRILinkableObject_var element(linkableObject);
    if (!product || !element) return E_FAIL;
    VYRILinkableObject_var plo;
    HRESULT status = VYREnsPortLinks::CreatePLO(product, element, plo);
    if (FAILED(status) || !plo) return E_FAIL;

    VYRBaseUnknown_var created;
    status = VYREnsPortLinks::CreatePort(ports, type, name, plo, created);
    if (FAILED(status) || !created) return E_FAIL;

    // A port whose refresh fails stays; the failed addition removes it by its name.
    if (FAILED(VYREnsPortLinks::UpdatePort(created))) return E_FAIL;

    port = created;
    return S_OK;
}

HRESULT VYREEscSupportManagement::RemoveAdvancedSection(const VYRIPLMPorts_var& ports,
                                                        const VYRIEscAdvancedSection_var& section)
{
    VYRIEscSupportReference_var supportReference(this);
    if (!supportReference) return E_FAIL;

    int number = -1;
    if (FAILED(section->GetSectionNumber(number)) || number < 1) return E_FAIL;

    // Each element is asked for right after its port is gone; one that can no longer be found
    // is simply not deleted.
    ports->RemovePortByName(VYREnsPublicationScheme::Name(VYREnsPublication::EntryPoint, number));
    ports->RemovePortByName(VYREnsPublicationScheme::Name(VYREnsPublication::EntryPlane, number));
    VYRBaseUnknown_var entryPlane;
    section->GetEntryPlane(entryPlane);
    DeleteFeature(entryPlane);
    ports->RemovePortByName(VYREnsPublicationScheme::Name(VYREnsPublication::EntryLine, number));
    VYRBaseUnknown_var entryLine;
    section->GetEntryLine(entryLine);
    DeleteFeature(entryLine);
    ports->RemovePortByName(VYREnsPublicationScheme::Name(VYREnsPublication::BasePlane, number));

    // The output plane belongs to the support while any advanced section remains. A count that
    // cannot be made (-1: its listing failed or was refused its memory) keeps it: the section is
    // removed, and an output plane is never taken while a section may be left.
    if (supportReference->GetNumberOfSections(IID_VYRIEscAdvancedSection) != 0) return S_OK;
    if (FAILED(ports->RemovePortByName(VYREnsPublicationScheme::OutputPlaneName))) return E_FAIL;
    return S_OK;
}

HRESULT VYREEscSupportManagement::RemoveProfiledSection(const VYRIPLMPorts_var& ports,
                                                        const VYRIEscProfiledSection_var& section)
{
    int number = -1;
    if (FAILED(section->GetSectionNumber(number)) || number < 1) return E_FAIL;

    VYRBaseUnknown_var axisSystem;
    if (FAILED(section->GetAxisSystem(axisSystem)) || !axisSystem) return E_FAIL;
    VYRISpecObject_var feature(axisSystem);
    if (!feature) return E_FAIL;

    // The port stays when its axis system cannot be deleted.
    if (FAILED(VYREsbGeometricalServices::RemoveObject(feature, true))) return E_FAIL;
    if (FAILED(ports->RemovePortByName(VYREnsPublicationScheme::Name(VYREnsPublication::ProfiledSection, number))))
        return E_FAIL;
    return S_OK;
}
