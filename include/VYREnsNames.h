// The names by which this module and others address the Equipments and Systems data: packages,
// extensions, attributes and disciplines. Constants only; constructed in declaration order while
// the library loads and destroyed in reverse when it unloads.
#pragma once

#include "VYREnsExport.h"
#include "VYRUnicodeString.h"

class VYRENS_API VYREnsNames {
public:
    VYREnsNames(const VYREnsNames& other);
    virtual ~VYREnsNames();
    VYREnsNames& operator=(const VYREnsNames& other);

    static const VYRUnicodeString PackageSharedEquipment;
    static const VYRUnicodeString PackageExtElectricalProperties;
    static const VYRUnicodeString PackageElectricalPhysical;
    static const VYRUnicodeString ExtensionEquipment;
    static const VYRUnicodeString ExtensionSupport;
    static const VYRUnicodeString ExtensionElectricalProperties;
    static const VYRUnicodeString ClassSectionRoutingPort;
    static const VYRUnicodeString AttributePLMSubType;
    static const VYRUnicodeString AttributePLMNominalPower;
    static const VYRUnicodeString AttributePLMFirstDimension;
    static const VYRUnicodeString AttributePLMSecondDimension;
    static const VYRUnicodeString AttributePLMSupportDepth;
    static const VYRUnicodeString AttributePLMProfileShape;
    static const VYRUnicodeString AttributePLMSectionArrangement;
    static const VYRUnicodeString DisciplineEquipment;
    static const VYRUnicodeString DisciplineSupport;
    static const VYRUnicodeString Discipline;

protected:
    VYREnsNames();
};
