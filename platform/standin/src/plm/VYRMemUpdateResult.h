// What a port's update hands back when the platform is set to hand back an object: a plain object
// that the caller only releases.
#pragma once

#include "VYRMemObject.h"

class VYRMemUpdateResult : public VYRMemObject {
public:
    VYRMemUpdateResult() : VYRMemObject("PLMUpdateResult") {}

protected:
    void* NativeInterface(const IID&) override { return nullptr; }
};
