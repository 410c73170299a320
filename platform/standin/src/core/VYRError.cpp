/*
 * Carries a message and a status as an exception thrown by value, with a null message stored as an
 * empty one.
 */
#include "VYRError.h"

VYRError::VYRError(const char* message, HRESULT status) : _Message(message ? message : ""), _Status(status) {}

VYRError::~VYRError() {}

void VYRError::Throw(const VYRError& error) { throw error; }

void VYRError::Throw(const char* message, HRESULT status) { throw VYRError(message, status); }

const char* VYRError::ClassName() { return "VYRError"; }
