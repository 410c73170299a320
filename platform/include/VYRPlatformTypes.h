// Forward declarations and handles of every platform interface, so that each interface header
// can name the others.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYRCke.h"
#include "VYRListVal.h"
#include "VYRListValVYRBaseUnknown_var.h"
#include "VYRMathPlane.h"
#include "VYRMathVector.h"
#include "VYRMetaClass.h"
#include "VYRUnicodeString.h"
#include "VYR_var.h"

// Names each interface three times, in the same order: as an incomplete class, as a typed handle
// and as an identifier. An interface header that includes this one can take or return pointers and
// handles of the others without including their definitions, so headers that refer to each other
// need no circular includes. Source code that calls a method of an interface still has to include
// that interface's own header. A new interface needs an entry in all three groups, and its class
// line must come before its handle.
class VYRIAdpExtType;
class VYRIAssemblyUpdateActor;
class VYRICkeInst;
class VYRICkeParm;
class VYRICkeParmFactory;
class VYRIEnsEquipment;
class VYRIEnsFactory;
class VYRIEnsPLMAttrAccess;
class VYRIEnsPLMEntity;
class VYRIEnsSupportDefinition;
class VYRIEscAdvancedSection;
class VYRIEscProfiledSection;
class VYRIEscSupportInstance;
class VYRIEscSupportManagement;
class VYRIEscSupportOccurrence;
class VYRIEscSupportReference;
class VYRIGSMDirection;
class VYRIGSMFactory;
class VYRIGSMLinePtDir;
class VYRILinkableObject;
class VYRIMechanicalFeature;
class VYRIMf3DAxisSystem;
class VYRIPLMClientCoreModelerInitialisation;
class VYRIPLMNavInstance;
class VYRIPLMNavOccurrence;
class VYRIPLMObjectIterator;
class VYRIPLMPort;
class VYRIPLMPortPointer;
class VYRIPLMPorts;
class VYRIPLMRepInstances;
class VYRIPLOInfo;
class VYRIPLOInfoFactory;
class VYRIPrdLinkableObjectMediator;
class VYRIPrdObject;
class VYRIPrtPart;
class VYRIPsiPLMPropertiesForApplication;
class VYRISpecObject;
class VYRIType;
class VYRIValue;
class VYRPlane;

// Naming a handle type here does not instantiate its members, so an incomplete interface is
// enough. Copying, moving or destroying a handle needs no more either. The full definition is
// needed where a handle is dereferenced, converted to a raw pointer or filled from another kind of
// object, because those members use T::ClassId() or a static_cast from the base class. That cast
// also requires the interface to derive from VYRBaseUnknown non-virtually.
typedef VYR_var<VYRIAdpExtType> VYRIAdpExtType_var;
typedef VYR_var<VYRIAssemblyUpdateActor> VYRIAssemblyUpdateActor_var;
typedef VYR_var<VYRICkeInst> VYRICkeInst_var;
typedef VYR_var<VYRICkeParm> VYRICkeParm_var;
// VYRParmDictionary::GetVolatileFactory returns this handle by value although its header sees only
// the forward declaration; a caller includes the factory's header once it uses the arrow operator,
// which raises an error on a null handle.
typedef VYR_var<VYRICkeParmFactory> VYRICkeParmFactory_var;
typedef VYR_var<VYRIEnsEquipment> VYRIEnsEquipment_var;
typedef VYR_var<VYRIEnsFactory> VYRIEnsFactory_var;
typedef VYR_var<VYRIEnsPLMAttrAccess> VYRIEnsPLMAttrAccess_var;
typedef VYR_var<VYRIEnsPLMEntity> VYRIEnsPLMEntity_var;
typedef VYR_var<VYRIEnsSupportDefinition> VYRIEnsSupportDefinition_var;
typedef VYR_var<VYRIEscAdvancedSection> VYRIEscAdvancedSection_var;
typedef VYR_var<VYRIEscProfiledSection> VYRIEscProfiledSection_var;
typedef VYR_var<VYRIEscSupportInstance> VYRIEscSupportInstance_var;
typedef VYR_var<VYRIEscSupportManagement> VYRIEscSupportManagement_var;
typedef VYR_var<VYRIEscSupportOccurrence> VYRIEscSupportOccurrence_var;
typedef VYR_var<VYRIEscSupportReference> VYRIEscSupportReference_var;
typedef VYR_var<VYRIGSMDirection> VYRIGSMDirection_var;
typedef VYR_var<VYRIGSMFactory> VYRIGSMFactory_var;
typedef VYR_var<VYRIGSMLinePtDir> VYRIGSMLinePtDir_var;
typedef VYR_var<VYRILinkableObject> VYRILinkableObject_var;
typedef VYR_var<VYRIMechanicalFeature> VYRIMechanicalFeature_var;
typedef VYR_var<VYRIMf3DAxisSystem> VYRIMf3DAxisSystem_var;
typedef VYR_var<VYRIPLMClientCoreModelerInitialisation> VYRIPLMClientCoreModelerInitialisation_var;
typedef VYR_var<VYRIPLMNavInstance> VYRIPLMNavInstance_var;
typedef VYR_var<VYRIPLMNavOccurrence> VYRIPLMNavOccurrence_var;
typedef VYR_var<VYRIPLMObjectIterator> VYRIPLMObjectIterator_var;
typedef VYR_var<VYRIPLMPort> VYRIPLMPort_var;
typedef VYR_var<VYRIPLMPortPointer> VYRIPLMPortPointer_var;
typedef VYR_var<VYRIPLMPorts> VYRIPLMPorts_var;
typedef VYR_var<VYRIPLMRepInstances> VYRIPLMRepInstances_var;
typedef VYR_var<VYRIPLOInfo> VYRIPLOInfo_var;
typedef VYR_var<VYRIPLOInfoFactory> VYRIPLOInfoFactory_var;
typedef VYR_var<VYRIPrdLinkableObjectMediator> VYRIPrdLinkableObjectMediator_var;
typedef VYR_var<VYRIPrdObject> VYRIPrdObject_var;
typedef VYR_var<VYRIPrtPart> VYRIPrtPart_var;
typedef VYR_var<VYRIPsiPLMPropertiesForApplication> VYRIPsiPLMPropertiesForApplication_var;
typedef VYR_var<VYRISpecObject> VYRISpecObject_var;
typedef VYR_var<VYRIType> VYRIType_var;
typedef VYR_var<VYRIValue> VYRIValue_var;
// The static type of the source decides whether a query takes place. With VYRPlane.h included, a
// VYRPlane* given to VYRPlane_var is stored as it is, while the same pointer given to
// VYRIGSMDirection_var matches the VYRBaseUnknown* constructor, is queried, and may leave that
// handle null.
typedef VYR_var<VYRPlane> VYRPlane_var;

// Must stay below the handle typedefs, since its element type is VYRISpecObject_var and not the
// bare interface.
typedef VYRListVal<VYRISpecObject_var> VYRListValVYRISpecObject_var;

// A namespace-scope const has internal linkage in C++ unless declared extern, so the source that
// defines these identifiers must see this declaration or repeat extern; otherwise other modules
// fail to link. They can be used while the interface is still incomplete, whereas T::ClassId()
// needs its definition. Identifiers are compared by their 16 bytes, not by address.
extern VYRPLATFORM_API const IID IID_VYRIAdpExtType;
extern VYRPLATFORM_API const IID IID_VYRIAssemblyUpdateActor;
extern VYRPLATFORM_API const IID IID_VYRICkeInst;
extern VYRPLATFORM_API const IID IID_VYRICkeParm;
extern VYRPLATFORM_API const IID IID_VYRICkeParmFactory;
extern VYRPLATFORM_API const IID IID_VYRIEnsEquipment;
extern VYRPLATFORM_API const IID IID_VYRIEnsFactory;
extern VYRPLATFORM_API const IID IID_VYRIEnsPLMAttrAccess;
extern VYRPLATFORM_API const IID IID_VYRIEnsPLMEntity;
extern VYRPLATFORM_API const IID IID_VYRIEnsSupportDefinition;
extern VYRPLATFORM_API const IID IID_VYRIEscAdvancedSection;
extern VYRPLATFORM_API const IID IID_VYRIEscProfiledSection;
extern VYRPLATFORM_API const IID IID_VYRIEscSupportInstance;
extern VYRPLATFORM_API const IID IID_VYRIEscSupportManagement;
extern VYRPLATFORM_API const IID IID_VYRIEscSupportOccurrence;
extern VYRPLATFORM_API const IID IID_VYRIEscSupportReference;
extern VYRPLATFORM_API const IID IID_VYRIGSMDirection;
extern VYRPLATFORM_API const IID IID_VYRIGSMFactory;
extern VYRPLATFORM_API const IID IID_VYRIGSMLinePtDir;
extern VYRPLATFORM_API const IID IID_VYRILinkableObject;
extern VYRPLATFORM_API const IID IID_VYRIMechanicalFeature;
extern VYRPLATFORM_API const IID IID_VYRIMf3DAxisSystem;
extern VYRPLATFORM_API const IID IID_VYRIPLMClientCoreModelerInitialisation;
extern VYRPLATFORM_API const IID IID_VYRIPLMNavInstance;
extern VYRPLATFORM_API const IID IID_VYRIPLMNavOccurrence;
extern VYRPLATFORM_API const IID IID_VYRIPLMObjectIterator;
extern VYRPLATFORM_API const IID IID_VYRIPLMPort;
extern VYRPLATFORM_API const IID IID_VYRIPLMPortPointer;
extern VYRPLATFORM_API const IID IID_VYRIPLMPorts;
extern VYRPLATFORM_API const IID IID_VYRIPLMRepInstances;
extern VYRPLATFORM_API const IID IID_VYRIPLOInfo;
extern VYRPLATFORM_API const IID IID_VYRIPLOInfoFactory;
extern VYRPLATFORM_API const IID IID_VYRIPrdLinkableObjectMediator;
extern VYRPLATFORM_API const IID IID_VYRIPrdObject;
extern VYRPLATFORM_API const IID IID_VYRIPrtPart;
extern VYRPLATFORM_API const IID IID_VYRIPsiPLMPropertiesForApplication;
extern VYRPLATFORM_API const IID IID_VYRISpecObject;
extern VYRPLATFORM_API const IID IID_VYRIType;
extern VYRPLATFORM_API const IID IID_VYRIValue;
extern VYRPLATFORM_API const IID IID_VYRPlane;
