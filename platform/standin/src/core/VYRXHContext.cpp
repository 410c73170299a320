#include "VYRError.h"

namespace {

thread_local int t_Depth = 0;

}  // namespace

VYRXHContext::VYRXHContext() { ++t_Depth; }

VYRXHContext::~VYRXHContext() { --t_Depth; }

int VYRXHContext::Depth() { return t_Depth; }
