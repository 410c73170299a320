// What module code sees of the platform: its declarations (platform/include) and nothing of the
// stand-in. Compiled as it stands, it must build; with VYR_USE_CONVENIENCE=n it uses one of the
// stand-in's conveniences, and must not (ModuleCannotUseStandInConveniences).
#include "VYRBaseUnknown.h"
#include "VYRError.h"
#include "VYRMetaClass.h"
#include "VYRUnicodeString.h"

int SameName(const VYRUnicodeString& a, const VYRUnicodeString& b)
{
#if VYR_USE_CONVENIENCE == 1
    return a == b ? 1 : 0;  // the stand-in's comparison
#elif VYR_USE_CONVENIENCE == 2
    return VYRStr(a) == VYRStr(b) ? 1 : 0;  // the stand-in's conversion
#else
    return a.Compare(b) == 2 ? 1 : 0;  // the platform's own
#endif
}

unsigned long CountOf(VYRBaseUnknown* object)
{
#if VYR_USE_CONVENIENCE == 3
    return VYRBaseUnknownAccess::RefCount(object);  // the platform's internal state
#elif VYR_USE_CONVENIENCE == 4
    return object->_RefCount;
#else
    object->AddRef();
    return object->Release();
#endif
}

HRESULT StatusOf(const VYRError& error)
{
#if VYR_USE_CONVENIENCE == 5
    return VYRErrorStatus(error);
#else
    (void)error;
    return E_FAIL;
#endif
}
