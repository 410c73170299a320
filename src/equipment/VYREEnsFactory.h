// Implementation of VYRIEnsFactory as an extension of PCCMemRZMReference.
// Types a reference that is not yet of an Equipments and Systems kind by writing its discipline.
#pragma once

#include "VYRIEnsFactory.h"
#include "VYREnsImplementation.h"

class VYREEnsFactory : public VYRIEnsFactory {
    VYREnsDeclareImplementation(VYREEnsFactory)

public:
    HRESULT MakeEquipment(VYRBaseUnknown_var type) override;
    HRESULT MakeSupport(VYRBaseUnknown_var type) override;
    bool IsAlreadyTyped() override;

private:
    // Writes the discipline type, or the given type when it derives from it, into the reference.
    HRESULT MakeOfDiscipline(const VYRUnicodeString& discipline, const VYRBaseUnknown_var& type);
    // Writes the type's name into the reference's "V_discipline" attribute.
    HRESULT WriteDiscipline(const VYRBaseUnknown_var& reference, const VYRIType_var& type);
};
