/*
 * Creates a private certificate authority and a localhost server certificate signed by it, and
 * keeps both with their keys as PEM files in one directory. ensure() works in two stages, first
 * the authority and then the server pair, and reuses files that are already there. The helpers
 * hold OpenSSL objects in owning pointers and report failure as null or false, which ensure()
 * turns into an error text.
 */
#include "CertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace gildmarch::server {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// Ten years of 365 days, 315,360,000 seconds, which fits even a 32-bit long.
constexpr long kValidSeconds = 10L * 365 * 24 * 3600;

Key newKey() {
    return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
}

// The value is text in OpenSSL's configuration syntax, read with issuer and subject at hand. The
// "hash" identifier is computed from the subject's public key, so the key must be set beforehand.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not the call worked.
    X509_EXTENSION_free(ext);
    return ok;
}

// Fills in serial, validity, key and subject. The issuer, the extensions and the signature are
// left to ensure().
Cert newCertificate(EVP_PKEY* key, const char* commonName) {
    Cert cert(X509_new(), &X509_free);
    if (!cert) return cert;
    // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clears the top bit, so 0xF3 becomes 0x73. The number then fits its 16 bytes without an extra
    // zero byte to mark it positive.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starts an hour back, so a client whose clock is a little slow does not find the certificate
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Gildmarch"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    // Private keys are readable by the server's user only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        // After a successful fdopen the stream owns the descriptor and fclose closes it; only when
        // fdopen failed is it closed by hand.
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose comes first so that the file is closed even after a failed write. Its own result
    // counts too, as buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

bool writeCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = PEM_write_X509(f, cert) == 1;
    return std::fclose(f) == 0 && ok;
}

// Null stands for a file that does not open as well as for one without a readable key.
Key readKey(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Key(nullptr, &EVP_PKEY_free);
    Key key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr), &EVP_PKEY_free);
    std::fclose(f);
    return key;
}

Cert readCert(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Cert(nullptr, &X509_free);
    Cert cert(PEM_read_X509(f, nullptr, nullptr, nullptr), &X509_free);
    std::fclose(f);
    return cert;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

}  // namespace

CertificateAuthority::CertificateAuthority(std::string dataDir) : _dir(std::move(dataDir)) {}

bool CertificateAuthority::ensure(std::string& error) {
    std::error_code ec;
    // An error is not examined here; a directory that cannot be made shows up when the files are
    // written.
    std::filesystem::create_directories(_dir, ec);
    // Key and certificate belong together, so if either is missing both are made anew.
    if (!exists(caFile()) || !exists(caKeyFile())) {
        Key caKey = newKey();
        Cert ca = caKey ? newCertificate(caKey.get(), "Gildmarch private CA") : Cert(nullptr, &X509_free);
        // The order matters: the signature covers issuer and extensions, so signing follows them,
        // and files are written last. The authority is its own issuer. X509_sign returns the
        // signature's size, with 0 for failure.
        if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
            !addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
            !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
            !addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
            X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0 || !writeKey(caKeyFile(), caKey.get()) ||
            !writeCert(caFile(), ca.get())) {
            error = "cannot make the certificate authority in " + _dir;
            return false;
        }
        std::filesystem::remove(certFile(), ec);  // a new CA needs a new server certificate
    }
    // After a new authority the certificate has just been removed, so this test fails and a new
    // pair is signed.
    if (exists(certFile()) && exists(keyFile())) return true;
    // Read back from the files, so an authority made above and one from an earlier run take the
    // same path.
    Key caKey = readKey(caKeyFile());
    Cert ca = readCert(caFile());
    Key key = newKey();
    Cert cert = key ? newCertificate(key.get(), "localhost") : Cert(nullptr, &X509_free);
    if (!caKey || !ca || !cert || X509_set_issuer_name(cert.get(), X509_get_subject_name(ca.get())) != 1 ||
        !addExtension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
        !addExtension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
        X509_sign(cert.get(), caKey.get(), EVP_sha256()) == 0 || !writeKey(keyFile(), key.get()) ||
        !writeCert(certFile(), cert.get())) {
        error = "cannot make the server certificate in " + _dir;
        return false;
    }
    return true;
}

}  // namespace gildmarch::server
