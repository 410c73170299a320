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

#ifdef VYR_STANDIN_CONVENIENCES
    // What the stand-in's tests and tools read of a caught error; the module only lets it pass.
    const char* GetMessage() const { return _Message.c_str(); }
    HRESULT GetStatus() const { return _Status; }
#endif

private:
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
#ifdef VYR_STANDIN_CONVENIENCES
    static int Depth();  // scopes open on this thread
#endif
};
