// Basic types of the component platform: status codes, identifiers, export marks.
#pragma once

#include <cstdint>
#include <cstring>

#define VYRPLATFORM_API __attribute__((visibility("default")))

typedef int32_t HRESULT;

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// A 16-byte identifier, compared as a whole value.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

typedef GUID IID;
typedef GUID CLSID;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// Identity of every object: querying it gives the object itself, from any of its interfaces.
extern VYRPLATFORM_API const CLSID CLSID_VYRBaseUnknown;
extern VYRPLATFORM_API const IID IID_VYRBaseUnknown;
extern VYRPLATFORM_API const CLSID CLSID_VYRMetaClass;
