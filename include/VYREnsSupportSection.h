// One section of a support: entry point, entry plane, entry line and base plane, and, when it was
// read from a support, that support's product object, on which it can publish its entry line.
// Every non-null field holds one reference of its own.
#pragma once

#include "VYREnsExport.h"
#include "VYRPlatformTypes.h"

class VYRENS_API VYREnsSupportSection {
public:
    VYREnsSupportSection(VYRBaseUnknown* entryPoint, VYRBaseUnknown* entryPlane, VYRBaseUnknown* entryLine,
                         VYRBaseUnknown* basePlane, VYRIPrdObject* support);
    VYREnsSupportSection(VYRIPrdObject* support = nullptr);
    VYREnsSupportSection(VYREnsSupportSection& other);  // the copy has no support object
    virtual ~VYREnsSupportSection();
    VYREnsSupportSection& operator=(VYREnsSupportSection& other);

    HRESULT GetInputPoint(VYRBaseUnknown*& entryPoint);
    HRESULT GetInputPlane(VYRBaseUnknown*& entryPlane);
    HRESULT GetInputLine(VYRBaseUnknown*& entryLine);
    HRESULT GetBasePlane(VYRBaseUnknown*& basePlane);

    HRESULT SetInputPoint(VYRBaseUnknown* entryPoint);
    HRESULT SetInputPlane(VYRBaseUnknown* entryPlane);
    HRESULT SetBasePlane(VYRBaseUnknown* basePlane);
    // Sets the entry line and, when publish is 1, publishes it on the support as the entry line of
    // the section numbered number.
    HRESULT SetInputLine(VYRBaseUnknown* entryLine, VYRIPrdObject* support, int number, unsigned char publish);

private:
    HRESULT PublishLine(VYRILinkableObject* line, VYRUnicodeString name);

    VYRBaseUnknown* _EntryPoint;
    VYRBaseUnknown* _EntryPlane;
    VYRBaseUnknown* _EntryLine;
    VYRBaseUnknown* _BasePlane;
    VYRIPrdObject* _Support;
};
