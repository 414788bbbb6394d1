#pragma once

#include <string>

namespace gildmarch::server {

// A private certificate authority in the data folder and a certificate for
// localhost (and 127.0.0.1) signed by it, made at first start so the game's
// HTTP client can verify the server against the CA file.
class CertificateAuthority {
public:
    explicit CertificateAuthority(std::string dataDir);

    // Makes whatever is missing; false with `error` when it cannot.
    bool ensure(std::string& error);

    std::string caFile() const { return _dir + "/ca.crt"; }
    std::string certFile() const { return _dir + "/server.crt"; }
    std::string keyFile() const { return _dir + "/server.key"; }

private:
    std::string caKeyFile() const { return _dir + "/ca.key"; }
    std::string _dir;
};

}  // namespace gildmarch::server
