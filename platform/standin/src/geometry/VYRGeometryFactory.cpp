#include "VYRGeometryFactory.h"

VYRBaseUnknown_var VYRGeometryFactory::CreatePart(const char* /*name*/)
{
    return VYRBaseUnknown_var();
}
