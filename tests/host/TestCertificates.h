#pragma once
#include <string>

// A throwaway certificate authority and a loopback server certificate made
// with OpenSSL in a folder: "<name>-ca.pem", "<name>-cert.pem", "<name>-key.pem".
struct TestCertificates {
    std::string caFile;
    std::string certFile;
    std::string keyFile;
};

// The server certificate names 127.0.0.1 and "localhost" unless another host
// name is given; answers empty paths when OpenSSL fails.
TestCertificates makeTestCertificates(const std::string& folder, const std::string& name,
                                      const std::string& serverName = "");
