#include "VYREnsSharedExtensionServices.h"

#include "VYRCkePLMNavServices.h"
#include "VYRCkeTypeProtectedServices.h"
#include "VYREnsNames.h"
#include "VYREnsAdoption.h"
#include "VYREnsScopeGuard.h"
#include "VYREnsText.h"
#include "VYRIAdpExtType.h"
#include "VYRIType.h"
#include "VYRListPtrVYRBaseUnknown.h"
#include "VYRPLMTypeH.h"
#include "VYRWMMPExtendable.h"
#include "VYRWMMPExtension.h"

namespace {

// Releases once each reference that a listing of extensions handed out, then frees the list's
// storage; runs when the search ends, however it ends.
void VYRReleaseListedExtensions(VYRListPtrVYRBaseUnknown* extensions)
{
    for (int position = 1; position <= extensions->Size(); position++) {
        VYRBaseUnknown* entry = (*extensions)[position];
        if (entry) entry->Release();
    }
    extensions->RemoveAll(VYRCollec::ReleaseAllocation);
}

// The package that defines the first platform-defined type of the extension's knowledge type.
// Every step's status becomes the result; the package stays empty when a step fails or hands back
// nothing.
HRESULT VYRPackageOfExtension(VYRBaseUnknown* entry, VYRUnicodeString& package)
{
    VYRWMMPExtension extension(entry);
    VYRIAdpExtType_var extensionType;
    HRESULT hr = extension.GetExtensionType(VYREnsAdopt(extensionType));
    if (FAILED(hr) || !extensionType) return hr;

    VYRPLMTypeH typeHandle(extensionType);
    VYRIType_var knowledgeType;
    hr = typeHandle.GetIType(VYREnsAdopt(knowledgeType));
    if (FAILED(hr) || !knowledgeType) return hr;

    VYRIType_var firstType;
    hr = VYRCkeTypeProtectedServices::FindFirstKorvType(knowledgeType, firstType);
    if (FAILED(hr) || !firstType) return hr;

    return VYRCkePLMNavServices::RetrievePackageNameFromType(firstType, package);
}

bool VYRIsQualifyingPackage(const VYRUnicodeString& package)
{
    return VYREnsText::Same(package, VYREnsNames::PackageSharedEquipment) ||
           VYREnsText::Same(package, VYREnsNames::PackageElectricalPhysical);
}

}  // namespace

VYREnsSharedExtensionServices& VYREnsSharedExtensionServices::operator=(const VYREnsSharedExtensionServices&) = default;

VYREnsSharedExtensionServices& VYREnsSharedExtensionServices::operator=(VYREnsSharedExtensionServices&&) = default;

// The first extension, in the order the platform lists them, whose type belongs to the Equipments
// and Systems package or the electrical package and that offers the interface. The status is that
// of the last platform call made, so callers decide by the out pointer. An out pointer already set
// is refused, since filling it would lose the reference it holds.
HRESULT VYREnsSharedExtensionServices::GetPLMExtension(VYRBaseUnknown* object, VYRBaseUnknown*& extension,
                                                       const GUID& iid)
{
    if (!object) return E_INVALIDARG;
    if (extension) return E_INVALIDARG;

    HRESULT result = S_OK;
    VYRListPtrVYRBaseUnknown entries;
    VYREnsScopeGuard releaseOnExit([&entries] { VYRReleaseListedExtensions(&entries); });
    VYRWMMPExtendable extendable(object);
    if (FAILED(extendable.ListExtensions(entries))) return result;

    for (int position = 1; position <= entries.Size() && !extension; position++) {
        VYRBaseUnknown* entry = entries[position];
        if (!entry) continue;

        VYRUnicodeString package;
        result = VYRPackageOfExtension(entry, package);
        if (FAILED(result) || !VYRIsQualifyingPackage(package)) continue;

        result = entry->QueryInterface(iid, reinterpret_cast<void**>(&extension));
    }
    return result;
}
