// The platform error, raised as a C++ exception, and the scope in which it may be caught.
#pragma once

#include <string>

#include "VYRTypes.h"

class VYRPLATFORM_API VYRError {
public:
    explicit VYRError(const char* message = "", HRESULT status = E_FAIL);
    VYRError(const VYRError&) = default;
    VYRError& operator=(const VYRError&) = default;
    virtual ~VYRError();

    [[noreturn]] static void Throw(const VYRError& error);
    [[noreturn]] static void Throw(const char* message, HRESULT status = E_FAIL);
    static const char* ClassName();

private:
    // The platform's own access to an error's message and status; the module only lets it pass.
    friend class VYRErrorAccess;

    std::string _Message;
    HRESULT _Status;
};

// A platform error scope: code that catches the platform error opens one around what it guards.
class VYRPLATFORM_API VYRXHContext {
public:
    VYRXHContext();
    ~VYRXHContext();
    VYRXHContext(const VYRXHContext&) = delete;
    VYRXHContext& operator=(const VYRXHContext&) = delete;
};
