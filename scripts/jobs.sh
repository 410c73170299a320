# Sourced by every script: the one default of VYR_JOBS, the number of parallel jobs of a build and
# of a test run (the machine's processors unless set), handed to cmake --build and ctest as well.
: "${VYR_JOBS:=$(nproc)}"
export VYR_JOBS
export CMAKE_BUILD_PARALLEL_LEVEL="$VYR_JOBS" CTEST_PARALLEL_LEVEL="$VYR_JOBS"
