// The module's implementations, in the order the library registers them: each with its interface
// and the exported precondition that guards it (VYREnsNoPrecondition for those the platform binds
// on their late type alone). The creation functions are declared and the dictionary entries are
// made from this list, and the build checks the descriptor (VYREnsSharedModeler.dsc) against it:
// one line "Class Precondition" per guarded implementation, in this order.
#pragma once

#define VYREnsImplementations(X)                                                                                       \
    X(VYRIEnsAlreadyExtended, VYREEnsAlreadyExtended, VYREnsNoPrecondition)                                            \
    X(VYRIEnsEquipment, VYREEnsEquipment, EnsEquipment_Reference_Cond)                                                 \
    X(VYRIEnsFactory, VYREEnsFactory, VYREnsNoPrecondition)                                                            \
    X(VYRIEnsSupportDefinition, VYREEnsSupportDefinition, PLMEnsRefSupport_PreCond)                                    \
    X(VYRIEscAdvancedSection, VYREEscAdvancedSection, EscAdvancedSection_PreCond)                                      \
    X(VYRIEscProfiledSection, VYREEscProfiledSection, EscProfiledSection_PreCond)                                      \
    X(VYRIEscSupportInstance, VYREEscSupportInstance, EscSupportInstance_PreCond)                                      \
    X(VYRIEscSupportManagement, VYREEscSupportManagement, EscSupportManagementRef_PreCond)                             \
    X(VYRIEscSupportOccurrence, VYREEscSupportOccurrence, EscSupportOccurrence_PreCond)                                \
    X(VYRIEscSupportReference, VYREEscSupportReference, EscSupportReferenceRef_PreCond)                                \
    X(VYRIPLMClientCoreModelerInitialisation, VYREnsModelerInit, VYREnsNoPrecondition)
