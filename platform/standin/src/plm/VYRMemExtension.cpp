/*
 * Sets up an extension, storing its owner as a bare pointer that ForgetOwner must clear before the
 * owner dies.
 */
#include "VYRMemExtension.h"

VYRMemExtension::VYRMemExtension(VYRMemReference* owner, const char* lateType, VYRMemExtType* type)
    : VYRMemObject(lateType), _Owner(owner), _Type(type)
{
}
