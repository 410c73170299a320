#include "VYRSession.h"

#include "VYRSessionData.h"

namespace {

VYRSession* CurrentSession = nullptr;

}  // namespace

// The session is current from the moment its data exists, so that the platform's own types are
// made in it and go with it.
VYRSession::VYRSession() : _Data(nullptr)
{
    CurrentSession = this;
    _Data = new VYRSessionData();
}

VYRSession::~VYRSession()
{
    delete _Data;
    _Data = nullptr;
    if (CurrentSession == this) CurrentSession = nullptr;
}

VYRSession* VYRSession::Current() { return CurrentSession; }
