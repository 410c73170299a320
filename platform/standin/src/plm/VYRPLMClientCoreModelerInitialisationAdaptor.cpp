/*
 * Gives initialisation classes a base whose Initialise passes the fault gate and does no other
 * work, with empty construction and destruction.
 */
#include "VYRPLMClientCoreModelerInitialisationAdaptor.h"

#include "VYRFaultGate.h"

VYRPLMClientCoreModelerInitialisationAdaptor::VYRPLMClientCoreModelerInitialisationAdaptor() {}

VYRPLMClientCoreModelerInitialisationAdaptor::~VYRPLMClientCoreModelerInitialisationAdaptor() {}

// A dictionary with nothing to initialise keeps this.
void VYRPLMClientCoreModelerInitialisationAdaptor::Initialise()
{
    VYR_GATE_ACTION_VOID("VYRPLMClientCoreModelerInitialisationAdaptor::Initialise");
}
