// Identifiers and meta-classes of the platform interfaces.
#include "VYRBaseUnknown.h"
#include "VYRMetaClass.h"

#include "VYRIAdpExtType.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIEnsEquipment.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"
#include "VYRIGSMDirection.h"
#include "VYRIGSMFactory.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRILinkableObject.h"
#include "VYRIMechanicalFeature.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPLMClientCoreModelerInitialisation.h"
#include "VYRIPLMNavInstance.h"
#include "VYRIPLMNavOccurrence.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPortPointer.h"
#include "VYRIPLMPorts.h"
#include "VYRIPLMRepInstances.h"
#include "VYRIPLOInfo.h"
#include "VYRIPLOInfoFactory.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRIPrdObject.h"
#include "VYRIPrtPart.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRISpecObject.h"
#include "VYRIType.h"
#include "VYRIValue.h"
#include "VYRPlane.h"

// Each identifier must be defined under the exact name IID_ plus the interface's class name,
// because the macro further down pastes that prefix onto its argument. The values are plain
// constants, so they are set before any constructor of a static object runs, and registrations
// made during start-up can already compare them. Treat a value as fixed once used: a client module
// compiled with another value would ask QueryInterface for an identifier that nothing here answers
// to. Two interfaces must not share a value either, since the registry groups its entries by
// identifier alone.
const IID IID_VYRIAdpExtType = {0xe8115500, 0x652e, 0x6d2e, {0xd7, 0x66, 0x77, 0x86, 0xef, 0xec, 0xe3, 0x90}};
const IID IID_VYRIAssemblyUpdateActor = {0x95b95c8f, 0xbb59, 0x9b6d, {0xef, 0x76, 0x4a, 0x7b, 0x22, 0x5e, 0x4a, 0x34}};
const IID IID_VYRICkeInst = {0xe2ead87e, 0x1089, 0xc19e, {0xdc, 0x3d, 0x4a, 0x69, 0x57, 0x7f, 0x9d, 0xcf}};
// Leading zeros matter when looking for an identifier in text: VYRJournal::Guid pads every field,
// so this one is written {01996255-A0CC-26D3-D999-637A7ACCFD59}, with the first zero kept and the
// hexadecimal digits in capitals.
const IID IID_VYRICkeParm = {0x01996255, 0xa0cc, 0x26d3, {0xd9, 0x99, 0x63, 0x7a, 0x7a, 0xcc, 0xfd, 0x59}};
const IID IID_VYRICkeParmFactory = {0x86f1d8ac, 0x1e80, 0x3d55, {0x39, 0x86, 0x08, 0xc5, 0x57, 0x03, 0xd2, 0x18}};
const IID IID_VYRIEnsEquipment = {0x0fc032b5, 0xc0aa, 0x4452, {0x5a, 0x92, 0xc6, 0x01, 0x2c, 0xca, 0xcc, 0x5e}};
const IID IID_VYRIEnsFactory = {0x4d37badb, 0x52a4, 0x45ff, {0xa0, 0x21, 0xdd, 0xaa, 0xd1, 0xd3, 0x61, 0xf4}};
const IID IID_VYRIEnsPLMAttrAccess = {0x980d5cdf, 0xa8c2, 0xcc18, {0xc1, 0x26, 0xdb, 0xc8, 0xd7, 0x6a, 0x43, 0x2a}};
const IID IID_VYRIEnsPLMEntity = {0x8dcd250c, 0xa3cc, 0x0355, {0xc4, 0x7f, 0x8a, 0xc5, 0x15, 0xdf, 0x5a, 0xf3}};
const IID IID_VYRIEnsSupportDefinition = {0xe3295fd2, 0xdc33, 0x2890, {0xba, 0xb7, 0x72, 0xa1, 0xaf, 0x5a, 0xf9, 0x27}};
const IID IID_VYRIEscAdvancedSection = {0xb022308d, 0xe27d, 0x7e8e, {0xcc, 0x93, 0x54, 0x67, 0xce, 0x9e, 0x01, 0x59}};
const IID IID_VYRIEscProfiledSection = {0xf3ccea7c, 0xf93c, 0x880c, {0x15, 0xe2, 0x5d, 0x97, 0x1c, 0xe9, 0x71, 0xfa}};
const IID IID_VYRIEscSupportInstance = {0xb05c61be, 0xfbde, 0xb63c, {0x44, 0xbd, 0x61, 0x88, 0x0e, 0x04, 0x2d, 0xf9}};
const IID IID_VYRIEscSupportManagement = {0xac29f73c, 0x2cd0, 0xae3e, {0x98, 0xb6, 0xde, 0xf6, 0x6e, 0xd1, 0x67, 0x44}};
const IID IID_VYRIEscSupportOccurrence = {0x24ddac95, 0x8ecf, 0xf31a, {0xbd, 0x70, 0x51, 0x2a, 0x52, 0xdc, 0xc3, 0xa3}};
const IID IID_VYRIEscSupportReference = {0x4dcaa51e, 0xe7af, 0xd0e7, {0xe8, 0x88, 0x23, 0x95, 0xe1, 0x54, 0x97, 0x8c}};
const IID IID_VYRIGSMDirection = {0x94943bfa, 0x3e54, 0x3522, {0xea, 0x8b, 0x5f, 0x26, 0xc0, 0x48, 0x5b, 0x7f}};
const IID IID_VYRIGSMFactory = {0xd8d1d064, 0x5047, 0x0738, {0x6d, 0x91, 0x38, 0x8f, 0x44, 0x66, 0x0e, 0xec}};
const IID IID_VYRIGSMLinePtDir = {0xb01e48e6, 0xf19b, 0x287b, {0x5d, 0x71, 0x42, 0x74, 0x66, 0x50, 0x9c, 0x55}};
const IID IID_VYRILinkableObject = {0xf844abeb, 0xbf34, 0xe72a, {0xed, 0x69, 0xc3, 0xfd, 0xfa, 0xa6, 0x72, 0x4f}};
const IID IID_VYRIMechanicalFeature = {0x6bdbc8c9, 0x277e, 0x50a9, {0x6b, 0x3e, 0x09, 0x23, 0xcb, 0x6d, 0xa8, 0x78}};
const IID IID_VYRIMf3DAxisSystem = {0x5a44ffdf, 0x8c8b, 0xa61c, {0x98, 0xf5, 0x08, 0x9c, 0xb8, 0xf6, 0x03, 0xb6}};
const IID IID_VYRIPLMClientCoreModelerInitialisation = {
    0xd2d25353, 0xb6b3, 0x1674, {0x09, 0x14, 0xa9, 0x69, 0xe7, 0xab, 0x26, 0x50}};
const IID IID_VYRIPLMNavInstance = {0xfeb2d578, 0xd9a5, 0x82ed, {0x8d, 0x69, 0x87, 0xb1, 0xff, 0x63, 0xe6, 0xb8}};
const IID IID_VYRIPLMNavOccurrence = {0x170febe0, 0x8e6a, 0x586c, {0xeb, 0x6f, 0x3e, 0x60, 0x2e, 0xb0, 0xbe, 0x5f}};
const IID IID_VYRIPLMObjectIterator = {0xce04d061, 0x8869, 0xc98c, {0x8d, 0xc0, 0x79, 0xcd, 0xe1, 0x37, 0xad, 0x17}};
const IID IID_VYRIPLMPort = {0x52a932f8, 0x3346, 0x627e, {0xb5, 0xeb, 0x31, 0xd0, 0x7a, 0x23, 0x4e, 0xa8}};
const IID IID_VYRIPLMPortPointer = {0xb9e517c5, 0xe3ef, 0x35f9, {0xf9, 0xf2, 0xda, 0xca, 0x3e, 0xa3, 0xdc, 0x65}};
// This identifier is unrelated to that of VYRIPLMPort despite the similar name. The meta-classes
// of the two are siblings under VYRBaseUnknown, so VYRMetaClassAccess::Implements, which climbs
// parents only, never finds one from the other.
const IID IID_VYRIPLMPorts = {0x225a3433, 0xb75d, 0xd060, {0x60, 0x27, 0x8c, 0x47, 0x32, 0xb5, 0x2f, 0x09}};
const IID IID_VYRIPLMRepInstances = {0xe3a4c30c, 0x6be2, 0x2fbf, {0xcf, 0x18, 0x3c, 0xca, 0x4b, 0x75, 0x00, 0xfa}};
const IID IID_VYRIPLOInfo = {0x74b9a900, 0xd298, 0x1b2b, {0xd8, 0x19, 0xc2, 0xb7, 0x89, 0xee, 0x0d, 0xc4}};
const IID IID_VYRIPLOInfoFactory = {0x6d50b41c, 0x3499, 0x1ade, {0x98, 0xc3, 0x08, 0x32, 0xbc, 0xc0, 0x0b, 0x95}};
const IID IID_VYRIPrdLinkableObjectMediator = {
    0x685e52c4, 0x0397, 0x8b57, {0xd7, 0xec, 0x59, 0xdd, 0x34, 0x18, 0x24, 0xfe}};
const IID IID_VYRIPrdObject = {0x961c81d3, 0x6944, 0x67a7, {0x45, 0xbe, 0x5b, 0xec, 0x3d, 0x30, 0xa7, 0xe1}};
const IID IID_VYRIPrtPart = {0xd8767611, 0xcfe0, 0xfefb, {0x85, 0xac, 0xfc, 0x6a, 0xdb, 0xc5, 0xd9, 0x1c}};
const IID IID_VYRIPsiPLMPropertiesForApplication = {
    0x0a68ad77, 0x9ef9, 0x008a, {0xce, 0xe8, 0x0a, 0xb2, 0xbb, 0x94, 0xfe, 0x2d}};
const IID IID_VYRISpecObject = {0xa0c59d50, 0x8f3f, 0x6a67, {0x1b, 0x65, 0xd8, 0xa4, 0xfe, 0xe0, 0x70, 0x86}};
const IID IID_VYRIType = {0x8afbdde6, 0xac4a, 0x27af, {0x61, 0xb9, 0xe4, 0x54, 0xfb, 0x0e, 0x32, 0x92}};
const IID IID_VYRIValue = {0xc2323299, 0x5e99, 0x9061, {0xdf, 0xef, 0x9a, 0x45, 0xbb, 0xe4, 0x5f, 0x32}};
const IID IID_VYRPlane = {0x204fa595, 0xf7e2, 0x083d, {0x23, 0xb0, 0x87, 0x61, 0x84, 0xc2, 0x9f, 0x5d}};

// Defines the static identity members and the destructor of one interface. For VYRIType, ## forms
// IID_VYRIType and # forms the string "VYRIType". The meta-class is built on the first call of
// MetaObject, which first obtains the parent from VYRBaseUnknown, and the local static makes later
// calls return the same object. Until that first call the registry does not know the interface by
// this route. The VYRMetaClass constructor then enters it under its name, replacing an entry that
// fct_FindMetaObject may have made for the same name earlier.
#define VYRImplementInterface(Name)                                                                                    \
    VYRMetaClass* Name::MetaObject()                                                                                   \
    {                                                                                                                  \
        static VYRMetaClass* meta =                                                                                    \
            new VYRMetaClass(&IID_##Name, #Name, VYRBaseUnknown::MetaObject(), nullptr, Interface);                    \
        return meta;                                                                                                   \
    }                                                                                                                  \
    const IID& Name::ClassId() { return IID_##Name; }                                                                  \
    const char* Name::ClassName() { return #Name; }                                                                    \
    Name::~Name() {}

// To add an interface, include its header, define its IID_ constant above and add a line here.
// Without the constant the expansion does not compile; without the line, code that uses the
// class's MetaObject, ClassId, ClassName or destructor does not link. A second line for the same
// class would define those members twice. The order of the lines has no effect, since each
// expansion only defines functions and builds nothing until called. No semicolon follows, because
// the macro already ends with the body of the destructor.
VYRImplementInterface(VYRIAdpExtType)
VYRImplementInterface(VYRIAssemblyUpdateActor)
VYRImplementInterface(VYRICkeInst)
VYRImplementInterface(VYRICkeParm)
VYRImplementInterface(VYRICkeParmFactory)
VYRImplementInterface(VYRIEnsEquipment)
VYRImplementInterface(VYRIEnsFactory)
VYRImplementInterface(VYRIEnsPLMAttrAccess)
VYRImplementInterface(VYRIEnsPLMEntity)
VYRImplementInterface(VYRIEnsSupportDefinition)
VYRImplementInterface(VYRIEscAdvancedSection)
VYRImplementInterface(VYRIEscProfiledSection)
VYRImplementInterface(VYRIEscSupportInstance)
VYRImplementInterface(VYRIEscSupportManagement)
VYRImplementInterface(VYRIEscSupportOccurrence)
VYRImplementInterface(VYRIEscSupportReference)
VYRImplementInterface(VYRIGSMDirection)
VYRImplementInterface(VYRIGSMFactory)
VYRImplementInterface(VYRIGSMLinePtDir)
VYRImplementInterface(VYRILinkableObject)
VYRImplementInterface(VYRIMechanicalFeature)
VYRImplementInterface(VYRIMf3DAxisSystem)
VYRImplementInterface(VYRIPLMClientCoreModelerInitialisation)
VYRImplementInterface(VYRIPLMNavInstance)
VYRImplementInterface(VYRIPLMNavOccurrence)
VYRImplementInterface(VYRIPLMObjectIterator)
VYRImplementInterface(VYRIPLMPort)
VYRImplementInterface(VYRIPLMPortPointer)
VYRImplementInterface(VYRIPLMPorts)
VYRImplementInterface(VYRIPLMRepInstances)
VYRImplementInterface(VYRIPLOInfo)
VYRImplementInterface(VYRIPLOInfoFactory)
VYRImplementInterface(VYRIPrdLinkableObjectMediator)
VYRImplementInterface(VYRIPrdObject)
VYRImplementInterface(VYRIPrtPart)
VYRImplementInterface(VYRIPsiPLMPropertiesForApplication)
VYRImplementInterface(VYRISpecObject)
VYRImplementInterface(VYRIType)
VYRImplementInterface(VYRIValue)
VYRImplementInterface(VYRPlane)
