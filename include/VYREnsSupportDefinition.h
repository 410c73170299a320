// The geometric definition of a support, read from its publications (ports) when built, and the
// publishing of new sections and of the output plane.
//
// Publication names: entry point "QEFSUPPORT-RefPoint" + n, entry plane "QEFSUPPORT-RefPlane1." + n,
// entry line "QEFSUPPORT-RefLine" + n, base plane "QEFSUPPORT-RefBasePlane." + n, and one output
// plane "QEFSUPPORT-RefPlane2"; sections numbered from 1, written with "%d".
#pragma once

#include "VYREnsExport.h"
#include "VYRPlatformTypes.h"

class VYREnsSupportSection;
class VYRListPtrVYREnsSupportSection;
class VYRListValVYRUnicodeString;

class VYRENS_API VYREnsSupportDefinition {
public:
    explicit VYREnsSupportDefinition(VYRBaseUnknown* support);
    virtual ~VYREnsSupportDefinition();
    VYREnsSupportDefinition(const VYREnsSupportDefinition&) = delete;
    VYREnsSupportDefinition& operator=(const VYREnsSupportDefinition&) = delete;

    int GetNumberOfSections();
    HRESULT GetSection(int position, VYREnsSupportSection*& section);
    VYRILinkableObject* GetOutputPlane();
    unsigned char IsSupportAlreadyDefined();
    VYRListValVYRBaseUnknown_var* GetInputPoints();
    VYRListValVYRBaseUnknown_var* GetInputPlanes();
    VYRListValVYRBaseUnknown_var* GetInputLines();
    VYRListValVYRBaseUnknown_var* GetBasePlanes();

    HRESULT AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane, VYRILinkableObject* entryLine,
                       VYRILinkableObject* basePlane);
    static HRESULT CreatePLO(VYRIPrdObject* context, VYRILinkableObject* element, VYRILinkableObject*& plo);
    HRESULT SetOutputPlane(VYRILinkableObject* outputPlane);
    HRESULT IsAValidSupport();

private:
    friend class VYREnsSupportDefinitionProbe;  // reaches the port reading of a definition in tests

    HRESULT EnsGetGeometryFromPort(VYRBaseUnknown_var& port, VYRBaseUnknown_var& geometry);
    // Publishes the element under the name; when created is given, the name is added to it as soon
    // as the port exists, so that a caller can undo it even when a later step raises the platform
    // error.
    HRESULT PublishSectionObject(VYRILinkableObject* element, VYRUnicodeString name,
                                 VYRListValVYRUnicodeString* created = nullptr);

    static const VYRUnicodeString _EntryPointPrefix;
    static const VYRUnicodeString _EntryPlanePrefix;
    static const VYRUnicodeString _EntryLinePrefix;
    static const VYRUnicodeString _BasePlanePrefix;
    static const VYRUnicodeString _OutputPlanePrefix;
    static const VYRUnicodeString _Separator;

    VYRIPLMPorts_var _SupportPorts;
    VYRBaseUnknown_var _OutputPlane;
    VYRListPtrVYREnsSupportSection* _Sections;
    int _SectionCounter;
};
