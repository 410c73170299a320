// Shared by the fuzz targets: the module loaded once, as the platform loads it, and a check that a
// session's destruction leaves nothing alive.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "VYRAudit.h"
#include "VYRModuleLoading.h"

namespace fuzz {

inline void LoadModule() { vyrtest::LoadModuleOnce(); }

// Stops the run with a finding: libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const std::string& what)
{
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool held, const std::string& what)
{
    if (!held) Finding(what);
}

inline void RequireNothingAlive(int baseline)
{
    if (VYRAudit::LiveCount() != baseline) Finding("references left behind:\n" + VYRAudit::Report());
}

}  // namespace fuzz
