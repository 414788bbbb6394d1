#pragma once
#include <string>

// Settings of the host app that the library reads: the server address, the
// support addresses, the debug switches, and the CA file every HTTPS
// transfer is verified against.
class HostSetting {
public:
    // The host's value of the key; the fallback when the host has no value
    // or lacks the method.
    static std::string get(const char* key, const std::string& fallback);
    // The host's CA file; "" when the host does not name one.
    static std::string caFile();
};
