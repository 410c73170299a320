/*
 * Counts open error scopes separately for each thread: construction raises the depth and
 * destruction lowers it.
 */
#include "VYRError.h"

#include "VYRAssert.h"
#include "VYRConveniences.h"

namespace {

thread_local int t_Depth = 0;

}  // namespace

VYRXHContext::VYRXHContext() { ++t_Depth; }

VYRXHContext::~VYRXHContext()
{
    VYR_ASSERT(t_Depth > 0, "an error scope closed that was not open");
    --t_Depth;
}

int VYRXHContextDepth() { return t_Depth; }
