// A session of PLM data: references, instances, occurrences, ports, parts and features, types
// added by a caller. A test fixture or the host creates one; destroying it destroys all its data,
// so that the audit can check that nothing else was left alive. One session at a time.
#pragma once

#include "VYRTypes.h"

class VYRSessionData;

class VYRPLATFORM_API VYRSession {
public:
    VYRSession();
    ~VYRSession();
    VYRSession(const VYRSession&) = delete;
    VYRSession& operator=(const VYRSession&) = delete;

    static VYRSession* Current();  // null when there is none
    VYRSessionData* Data() const { return _Data; }

private:
    VYRSessionData* _Data;
};
