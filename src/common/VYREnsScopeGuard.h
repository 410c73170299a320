// Runs an undo when the scope ends, unless the work it guards dismissed it first: the one way
// the module cleans up after a failure, whether the failure is answered as a status or is a
// platform error on its way to the caller.
//
//     VYREnsScopeGuard undo([&] { RemovePorts(created); });
//     if (FAILED(Publish())) return E_FAIL;   // undone
//     undo.Dismiss();                         // kept
//     return S_OK;
//
// VYREnsAttempt beside it holds the module's only catch-all: one step of an undo that must not
// stop the next one, nor replace the error already on its way.
#pragma once

#include <exception>
#include <utility>

// Runs one step of an undo; whatever it raises stays inside.
template <class Step>
void VYREnsAttempt(const Step& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

template <class Undo>
class VYREnsScopeGuard {
public:
    explicit VYREnsScopeGuard(Undo undo) : _Undo(std::move(undo)), _Unwinding(std::uncaught_exceptions()) {}
    VYREnsScopeGuard(const VYREnsScopeGuard&) = delete;
    VYREnsScopeGuard& operator=(const VYREnsScopeGuard&) = delete;

    // After a failure answered as a status, an error raised by the undo goes to the caller; while
    // a platform error unwinds, one raised by the undo is dropped so that the first one arrives.
    ~VYREnsScopeGuard() noexcept(false)
    {
        if (!_Armed) return;
        if (std::uncaught_exceptions() > _Unwinding)
            VYREnsAttempt(_Undo);
        else
            _Undo();
    }

    void Dismiss() { _Armed = false; }

private:
    Undo _Undo;
    int _Unwinding;
    bool _Armed = true;
};
