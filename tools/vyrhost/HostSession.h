// The platform in one process: the module loaded from its library and descriptor as the platform
// loads it, a session of PLM data, and the dictionary's modeler initialised by the client core.
// Closing destroys the session, then unloads the module.
#pragma once

#include <memory>
#include <string>

class VYRSession;

class HostSession {
public:
    // The module's library: the option's path, else $VYR_MODULE, else lib/ beside the host's bin/.
    static std::string ModulePath(const std::string& option);

    // Raises HostError when the module cannot be loaded or the dictionary cannot be initialised.
    explicit HostSession(const std::string& modulePath);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void Close();

private:
    void* _Module = nullptr;
    std::unique_ptr<VYRSession> _Session;
};
