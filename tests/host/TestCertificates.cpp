/*
 * Makes two P-256 keys, a self-signed CA certificate and a server certificate signed with the CA's
 * key, then writes three PEM files. The CA's key is not written, so nothing more can be signed
 * with it after the call. Keys and certificates sit in unique_ptrs with OpenSSL's own free
 * functions, so early returns release them too. Names and extensions must be in place before
 * X509_sign, because the signature covers them.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey()
{
    return Key(EVP_EC_gen("P-256"), EVP_PKEY_free);
}

void addExtension(X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (extension) {
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
}

Certificate newCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    Certificate certificate(X509_new(), X509_free);
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from one hour before now until 24 hours after it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    return certificate;
}

bool writeCertificate(const std::string& path, X509* certificate)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && PEM_write_X509(file, certificate) == 1;
    if (file) {
        std::fclose(file);
    }
    return ok;
}

bool writeKey(const std::string& path, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (file) {
        std::fclose(file);
    }
    return ok;
}

}  // namespace

TestCertificates makeTestCertificates(const std::string& folder, const std::string& name,
                                      const std::string& serverName)
{
    Key caKey = newKey();
    Key serverKey = newKey();
    if (!caKey || !serverKey) {
        return {};
    }
    Certificate ca = newCertificate(caKey.get(), ("Gildmarch test CA " + name).c_str(), 1);
    // Issuer and subject are the same name, as a self-signed root needs.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The hash is taken from the certificate's public key, which newCertificate has already set.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    X509_sign(ca.get(), caKey.get(), EVP_sha256());

    Certificate server = newCertificate(serverKey.get(), "127.0.0.1", 2);
    // Must equal the CA's subject, or a client cannot link the two certificates into a chain.
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    std::string names = serverName.empty() ? "IP:127.0.0.1,DNS:localhost" : "DNS:" + serverName;
    addExtension(server.get(), ca.get(), NID_subject_alt_name, names.c_str());
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    X509_sign(server.get(), caKey.get(), EVP_sha256());

    TestCertificates files{folder + "/" + name + "-ca.pem", folder + "/" + name + "-cert.pem",
                           folder + "/" + name + "-key.pem"};
    // Stops at the first write that fails; files written before it stay in the folder.
    if (!writeCertificate(files.caFile, ca.get()) || !writeCertificate(files.certFile, server.get()) ||
        !writeKey(files.keyFile, serverKey.get())) {
        return {};
    }
    return files;
}
