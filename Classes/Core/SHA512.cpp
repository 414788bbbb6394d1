/*
 * Holds a single OpenSSL digest context, created with the object and freed with it. Construction
 * includes init(), so hashing runs through update() calls and ends with final().
 */
#include "Core/SHA512.h"

#include <openssl/evp.h>

#include "Core/DigestText.h"

SHA512::SHA512() : _context(EVP_MD_CTX_new())
{
    init();
}

SHA512::~SHA512()
{
    EVP_MD_CTX_free(_context);
}

void SHA512::init()
{
    EVP_DigestInit_ex(_context, EVP_sha512(), nullptr);
}

void SHA512::update(const unsigned char* data, size_t length)
{
    EVP_DigestUpdate(_context, data, length);
}

void SHA512::final(unsigned char* digest)
{
    unsigned int written = 0;
    EVP_DigestFinal_ex(_context, digest, &written);
}

std::string sha512(const std::string& text)
{
    return DigestText::hexDigest<SHA512>(text);
}
