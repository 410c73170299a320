// The stand-in's own conveniences over the platform's declarations, for itself, its tests, tools,
// benchmarks and fuzz targets: string comparisons and conversion, the bound object and reference
// count of a component, the message and status of an error, the depth of error scopes and a
// meta-class's introspection.
//
// The declarations in platform/include are the contract alone, the same for every translation
// unit; what the platform keeps inside a class is reached through that class's one friend, the
// accessor below. The module never includes this header, so module code that uses a convenience
// does not compile.
#pragma once

#include <string>
#include <string_view>

#include "VYRBaseUnknown.h"
#include "VYRError.h"
#include "VYRMetaClass.h"
#include "VYRTypes.h"
#include "VYRUnicodeString.h"

// The platform-internal state of a component.
class VYRPLATFORM_API VYRBaseUnknownAccess {
public:
    // The object a bound implementation (an extension bound to an object) is bound to; null for
    // objects that are not bound implementations.
    static VYRBaseUnknown* BoundObject(const VYRBaseUnknown* object);
    static unsigned long RefCount(const VYRBaseUnknown* object) { return object->_RefCount; }
    static bool IsBound(const VYRBaseUnknown* object) { return object->_IsBound != 0; }
    static void SetBound(VYRBaseUnknown* object, bool bound) { object->_IsBound = bound ? 1 : 0; }

    // The live-object audit's marks (see VYRAudit).
    static unsigned short AuditClass(const VYRBaseUnknown* object) { return object->_AuditClass; }
    static bool AuditProvisional(const VYRBaseUnknown* object) { return object->_AuditProvisional != 0; }
    static void SetAudit(VYRBaseUnknown* object, unsigned short auditClass, bool provisional)
    {
        object->_AuditClass = auditClass;
        object->_AuditProvisional = provisional ? 1 : 0;
    }
};

// What the stand-in's tests and tools read of a caught error; the module only lets it pass.
class VYRErrorAccess {
public:
    static const char* Message(const VYRError& error) { return error._Message.c_str(); }
    static HRESULT Status(const VYRError& error) { return error._Status; }
};

// A meta-class's introspection.
class VYRPLATFORM_API VYRMetaClassAccess {
public:
    // An implementation's interface meta-class.
    static VYRMetaClass* InterfaceMeta(const VYRMetaClass* meta);
    // Whether this implementation extends the late type (directly or through SetExtensionOf).
    static int Extends(const VYRMetaClass* meta, const char* lateType);
    // Whether an object of this class answers iid itself.
    static int Implements(const VYRMetaClass* meta, const IID& iid);
};

inline VYRBaseUnknown* VYRBoundObject(const VYRBaseUnknown* object)
{
    return VYRBaseUnknownAccess::BoundObject(object);
}
inline unsigned long VYRRefCount(const VYRBaseUnknown* object) { return VYRBaseUnknownAccess::RefCount(object); }
inline const char* VYRErrorMessage(const VYRError& error) { return VYRErrorAccess::Message(error); }
inline HRESULT VYRErrorStatus(const VYRError& error) { return VYRErrorAccess::Status(error); }
// The error scopes (VYRXHContext) open on this thread.
VYRPLATFORM_API int VYRXHContextDepth();

// A string's text, and its comparisons (the module compares with Compare and reads with
// ConvertToChar, as on any platform).
inline std::string_view VYRView(const VYRUnicodeString& text)
{
    return std::string_view(text.ConvertToChar(), static_cast<std::size_t>(text.GetLengthInChar()));
}
inline std::string VYRStr(const VYRUnicodeString& text) { return std::string(VYRView(text)); }
inline bool operator==(const VYRUnicodeString& a, const VYRUnicodeString& b) { return VYRView(a) == VYRView(b); }
inline bool operator!=(const VYRUnicodeString& a, const VYRUnicodeString& b) { return VYRView(a) != VYRView(b); }
inline bool operator<(const VYRUnicodeString& a, const VYRUnicodeString& b) { return VYRView(a) < VYRView(b); }
