#pragma once
#include <cstddef>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

// Running SHA-256 of FIPS 180-2 over OpenSSL's digest.
class SHA256 {
public:
    static constexpr size_t DIGEST_SIZE = 32;

    SHA256();
    ~SHA256();
    SHA256(const SHA256&) = delete;
    SHA256& operator=(const SHA256&) = delete;

    void init();
    void update(const unsigned char* data, size_t length);
    // Writes DIGEST_SIZE bytes; the state must be init()ed again afterwards.
    void final(unsigned char* digest);

private:
    EVP_MD_CTX* _context;
};

// The digest of the text's bytes as 64 lower-case hexadecimal digits.
std::string sha256(const std::string& text);
