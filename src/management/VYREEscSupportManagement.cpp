#include "VYREEscSupportManagement.h"

#include <vector>

#include "VYRCkeTypeProtectedServices.h"
#include "VYREnsQuery.h"
#include "VYREnsServices.h"
#include "VYREnsSupportDefinition.h"
#include "VYREsbGeometricalServices.h"
#include "VYREsbLinkServices.h"
#include "VYRICkeParm.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRILinkableObject.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRISpecObject.h"
#include "VYRIType.h"
#include "VYRPlane.h"

VYREnsImplementExtension(VYREEscSupportManagement, VYRIEscSupportManagement, "PCCMemRZMReference", VYREnsTypes({}), CreateBOAVYRIEscSupportManagementVYREEscSupportManagement)

namespace {

const char* const EntryPointName = "QEFSUPPORT-RefPoint";
const char* const EntryPlaneName = "QEFSUPPORT-RefPlane1.";
const char* const EntryLineName = "QEFSUPPORT-RefLine";
const char* const BasePlaneName = "QEFSUPPORT-RefBasePlane.";
const char* const OutputPlaneName = "QEFSUPPORT-RefPlane2";
const char* const ProfiledSectionName = "ROUTINGSECTION.";

VYRUnicodeString NumberText(int number)
{
    VYRUnicodeString text;
    text.BuildFromNum(number, "%d");
    return text;
}

// Deletes the element from its part; no element, or one that is no feature, deletes nothing.
void DeleteFeature(const VYRBaseUnknown_var& element)
{
    VYRISpecObject_var feature(element);
    if (!feature) return;
    VYREsbGeometricalServices::RemoveObject(feature, true);
}

}  // namespace

VYREEscSupportManagement::VYREEscSupportManagement() {}

VYREEscSupportManagement::~VYREEscSupportManagement() {}

HRESULT VYREEscSupportManagement::AddProfiledSection(const VYRBaseUnknown_var& axisSystem, const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height, const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section, int shape, int arrangement)
{
    if (!axisSystem || !depth || !height || !!section) return E_INVALIDARG;

    VYRIMf3DAxisSystem_var axis(axisSystem);
    if (!axis) return E_INVALIDARG;
    VYRIEscSupportReference_var supportReference(this);
    VYRIPLMPorts_var ports(this);
    VYRIEnsPLMEntity_var entity(this);
    VYRIEnsFactory_var factory(this);
    if (!supportReference || !ports || !entity || !factory) return E_FAIL;

    VYRListValVYRUnicodeString createdNames;  // nothing of this call to undo yet
    auto fail = [&] { return UndoAddition(ports, createdNames, section); };
    VYRILinkableObject_var linkable(axisSystem);
    if (!linkable) return fail();

    int count = supportReference->GetNumberOfSections(IID_VYRIEscProfiledSection);
    if (count < 0) return fail();
    VYRUnicodeString name = ProfiledSectionName + NumberText(count + 1);

    VYRIType_var type;
    if (FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType("SectionRoutingPort", type)) || !type) return fail();

    createdNames.Append(name);
    if (FAILED(KeepUnpublishedNames(ports, createdNames))) return fail();

    VYRBaseUnknown_var port;
    if (FAILED(CreateSectionPort(linkable, name, type, port)) || !port) return fail();

    VYRIEscProfiledSection_var profiled(port);
    if (!profiled) return fail();

    if (FAILED(profiled->SetDepth(VYRICkeParm_var(depth)))) return fail();
    if (FAILED(profiled->SetShape(shape))) return fail();
    if (FAILED(profiled->SetHeight(VYRICkeParm_var(height)))) return fail();
    if (FAILED(profiled->SetWidth(VYRICkeParm_var(width)))) return fail();
    if (FAILED(profiled->SetSectionArrangement(arrangement))) return fail();

    section = profiled;
    if (!section) return fail();
    return S_OK;
}

HRESULT VYREEscSupportManagement::AddAdvancedSection(const VYRBaseUnknown_var& entryPoint, const VYRBaseUnknown_var& entryPlane, const VYRBaseUnknown_var& outputPlane, const VYRBaseUnknown_var& basePlane, VYRBaseUnknown_var& section)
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

    VYRListValVYRUnicodeString createdNames;  // nothing of this call to undo yet
    auto fail = [&] { return UndoAddition(ports, createdNames, section); };

    // The entry plane must meet the output plane in a line and stand perpendicular to the base
    // plane (without one, to the default plane).
    VYRMathPlane entryMath, outputMath, baseMath;
    if (FAILED(entryGeometry->GetMathPlane(entryMath)) || FAILED(outputGeometry->GetMathPlane(outputMath))) return fail();
    if (baseGeometry && FAILED(baseGeometry->GetMathPlane(baseMath))) return fail();

    VYRMathLine crossing;
    if (entryMath.Intersect(outputMath, crossing) == 1) return fail();
    VYRMathVector entryNormal, baseNormal;
    entryMath.GetNormal(entryNormal);
    baseMath.GetNormal(baseNormal);
    if (entryNormal.IsOrthogonal(baseNormal) != 1) return fail();

    VYRILinkableObject_var linkable(entryPoint);
    if (!linkable) return fail();

    int count = supportReference->GetNumberOfSections(IID_VYRIEscAdvancedSection);
    if (count < 0) return fail();
    VYRUnicodeString number = NumberText(count + 1);
    VYRUnicodeString name = EntryPointName + number;

    VYRIType_var type;
    if (FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType("RZMPort", type)) || !type) return fail();

    // Every port that this addition may create, directly or through the section's setters.
    createdNames.Append(name);
    createdNames.Append(EntryPlaneName + number);
    createdNames.Append(EntryLineName + number);
    createdNames.Append(BasePlaneName + number);
    createdNames.Append(OutputPlaneName);
    if (FAILED(KeepUnpublishedNames(ports, createdNames))) return fail();

    VYRBaseUnknown_var port;
    if (FAILED(CreateSectionPort(linkable, name, type, port)) || !port) return fail();

    VYRIEscAdvancedSection_var advanced(port);
    if (!advanced) return fail();

    if (FAILED(advanced->SetEntryPlane(entryPlane))) return fail();

    VYRIGSMLinePtDir_var axis;
    if (!basePlane) {
        VYRBaseUnknown_var point, plane;
        if (FAILED(VYREnsQuery::Identity(entryPoint, point)) || !point) return fail();
        if (FAILED(VYREnsQuery::Identity(entryPlane, plane)) || !plane) return fail();
        VYRIGSMLinePtDir* rawAxis = nullptr;
        HRESULT status = VYREnsServices::CreateTheReferenceAxis(point, plane, &rawAxis);
        VYREnsQuery::Adopt(rawAxis, axis);
        if (FAILED(status) || !axis) return fail();
    }

    HRESULT status = axis ? advanced->SetEntryLine(VYRBaseUnknown_var(axis)) : advanced->SetBasePlane(basePlane);
    if (FAILED(status)) return fail();

    // S_FALSE: the support already has an output plane, which stays.
    if (FAILED(advanced->SetOutputPlane(outputPlane))) return fail();

    section = advanced;
    if (!section) return fail();
    return S_OK;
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

HRESULT VYREEscSupportManagement::CreateSectionPort(VYRBaseUnknown* linkableObject, VYRUnicodeString name, VYRIType_var& type, VYRBaseUnknown_var& port)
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
    VYRILinkableObject* rawPlo = nullptr;
    HRESULT status = VYREnsSupportDefinition::CreatePLO(product, element, rawPlo);
    VYRILinkableObject_var plo;
    VYREnsQuery::Adopt(rawPlo, plo);
    if (FAILED(status) || !plo) return E_FAIL;

    VYRBaseUnknown_var created;
    status = ports->CreatePort(type, name, nullptr, plo, created, nullptr);
    if (FAILED(status) || !created) return E_FAIL;

    // A port whose refresh fails stays; the failed addition removes it by its name.
    if (FAILED(VYREnsServices::UpdatePort(created))) return E_FAIL;

    port = created;
    return S_OK;
}

HRESULT VYREEscSupportManagement::RemoveAdvancedSection(const VYRIPLMPorts_var& ports, const VYRIEscAdvancedSection_var& section)
{
    VYRIEscSupportReference_var supportReference(this);
    if (!supportReference) return E_FAIL;

    int number = -1;
    if (FAILED(section->GetSectionNumber(number)) || number < 1) return E_FAIL;
    VYRUnicodeString text = NumberText(number);

    // Each element is asked for right after its port is gone; one that can no longer be found
    // is simply not deleted.
    ports->RemovePortByName(EntryPointName + text);
    ports->RemovePortByName(EntryPlaneName + text);
    VYRBaseUnknown_var entryPlane;
    section->GetEntryPlane(entryPlane);
    DeleteFeature(entryPlane);
    ports->RemovePortByName(EntryLineName + text);
    VYRBaseUnknown_var entryLine;
    section->GetEntryLine(entryLine);
    DeleteFeature(entryLine);
    ports->RemovePortByName(BasePlaneName + text);

    // The output plane belongs to the support while any advanced section remains.
    if (supportReference->GetNumberOfSections(IID_VYRIEscAdvancedSection) != 0) return S_OK;
    if (FAILED(ports->RemovePortByName(OutputPlaneName))) return E_FAIL;
    return S_OK;
}

HRESULT VYREEscSupportManagement::RemoveProfiledSection(const VYRIPLMPorts_var& ports, const VYRIEscProfiledSection_var& section)
{
    int number = -1;
    if (FAILED(section->GetSectionNumber(number)) || number < 1) return E_FAIL;

    VYRBaseUnknown_var axisSystem;
    if (FAILED(section->GetAxisSystem(axisSystem)) || !axisSystem) return E_FAIL;
    VYRISpecObject_var feature(axisSystem);
    if (!feature) return E_FAIL;

    // The port stays when its axis system cannot be deleted.
    if (FAILED(VYREsbGeometricalServices::RemoveObject(feature, true))) return E_FAIL;
    if (FAILED(ports->RemovePortByName(ProfiledSectionName + NumberText(number)))) return E_FAIL;
    return S_OK;
}

HRESULT VYREEscSupportManagement::KeepUnpublishedNames(const VYRIPLMPorts_var& ports, VYRListValVYRUnicodeString& names)
{
    // Without a complete listing no name is known to be new: nothing is then undone.
    VYRListValVYRUnicodeString candidates = names;
    names.RemoveAll();

    VYRIPLMObjectIterator* rawIterator = nullptr;
    HRESULT status = ports->ListPorts(rawIterator);
    VYRIPLMObjectIterator_var iterator;
    VYREnsQuery::Adopt(rawIterator, iterator);
    if (FAILED(status) || !iterator) return E_FAIL;

    std::vector<bool> taken(candidates.Size(), false);
    VYRBaseUnknown_var object;
    while (SUCCEEDED(iterator->Next(object))) {
        VYRIPLMPort_var port(object);
        object = nullptr;
        if (!port) continue;
        VYRUnicodeString portName;
        if (FAILED(port->GetName(portName))) return E_FAIL;
        for (int position = 1; position <= candidates.Size(); ++position)
            if (candidates[position] == portName) taken[position - 1] = true;
    }

    for (int position = 1; position <= candidates.Size(); ++position)
        if (!taken[position - 1]) names.Append(candidates[position]);
    return S_OK;
}

HRESULT VYREEscSupportManagement::UndoAddition(const VYRIPLMPorts_var& ports, const VYRListValVYRUnicodeString& createdNames, VYRBaseUnknown_var& section)
{
    // A name under which this call created nothing finds no port, which is harmless.
    for (int position = 1; position <= createdNames.Size(); ++position)
        ports->RemovePortByName(createdNames[position]);
    section = nullptr;
    return E_FAIL;
}
