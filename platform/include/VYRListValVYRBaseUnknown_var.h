/*
 * Gives a short name to the VYRListVal of component handles.
 */
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYRListVal.h"

typedef VYRListVal<VYRBaseUnknown_var> VYRListValVYRBaseUnknown_var;
