#pragma once
#include <cstddef>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

// Running SHA-512 of FIPS 180-2 over OpenSSL's digest.
class SHA512 {
public:
    static constexpr size_t DIGEST_SIZE = 64;

    SHA512();
    ~SHA512();
    SHA512(const SHA512&) = delete;
    SHA512& operator=(const SHA512&) = delete;

    void init();
    void update(const unsigned char* data, size_t length);
    // Writes DIGEST_SIZE bytes; the state must be init()ed again afterwards.
    void final(unsigned char* digest);

private:
    EVP_MD_CTX* _context;
};

// The digest of the text's bytes as 128 lower-case hexadecimal digits.
std::string sha512(const std::string& text);
