// Common definitions of the platform's collections.
#pragma once

class VYRCollec {
public:
    enum MemoryHandling { KeepAllocation = 0, ReleaseAllocation = 1 };
};
