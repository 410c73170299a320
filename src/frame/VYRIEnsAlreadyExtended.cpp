/*
 * Builds the interface's meta-class on first demand, enters it in the dictionary and keeps it in
 * one static pointer, through which the identifier and name queries also pass.
 */
#include "VYRIEnsAlreadyExtended.h"

#include "VYRDictionary.h"

// {AE136443-2448-41BE-B34C-B5FA9F04F587}
const IID IID_VYRIEnsAlreadyExtended = {0xAE136443, 0x2448, 0x41BE, {0xB3, 0x4C, 0xB5, 0xFA, 0x9F, 0x04, 0xF5, 0x87}};

// Constant-initialised, so it is already null when another unit's load-time initialisers call
// MetaObject; a dynamic initialiser here could wipe a meta-class they had made.
VYRMetaClass* VYRIEnsAlreadyExtended::meta_object = nullptr;

VYRIEnsAlreadyExtended::VYRIEnsAlreadyExtended() = default;

VYRIEnsAlreadyExtended::VYRIEnsAlreadyExtended(const VYRIEnsAlreadyExtended& other) = default;

VYRIEnsAlreadyExtended::~VYRIEnsAlreadyExtended() = default;

VYRIEnsAlreadyExtended& VYRIEnsAlreadyExtended::operator=(const VYRIEnsAlreadyExtended& other) = default;

VYRMetaClass* VYRIEnsAlreadyExtended::MetaObject()
{
    if (meta_object) return meta_object;

    meta_object = new VYRMetaClass(&IID_VYRIEnsAlreadyExtended, "VYRIEnsAlreadyExtended", VYRBaseUnknown::MetaObject(),
                                   nullptr, Interface);
    // The pointer stays null on this path, so nothing is entered in the dictionary and the next
    // call tries again.
    if (!meta_object) return nullptr;

    AddDictionary(IID_VYRIEnsAlreadyExtended, CLSID_VYRMetaClass, "VYRIEnsAlreadyExtended", "MetaObject", nullptr,
                  meta_object, nullptr, nullptr, 1, 0, 2, nullptr);
    meta_object->SetFWname("VYREnsModeler");
    return meta_object;
}

// Both answer from the meta-class, so that asking for them first creates it.
const IID& VYRIEnsAlreadyExtended::ClassId()
{
    VYRMetaClass* meta = MetaObject();
    if (!meta) return IID_VYRIEnsAlreadyExtended;
    return meta->GetClassId();
}

const char* VYRIEnsAlreadyExtended::ClassName()
{
    VYRMetaClass* meta = MetaObject();
    if (!meta) return "VYRIEnsAlreadyExtended";
    return meta->IsA();
}
