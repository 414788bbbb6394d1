/*
 * Each object owns one OpenSSL digest context from construction to destruction. The constructor
 * already calls init(), so a new object can take update() calls at once, then final().
 */
#include "Core/SHA256.h"

#include <openssl/evp.h>

#include "Core/DigestText.h"

SHA256::SHA256() : _context(EVP_MD_CTX_new())
{
    init();
}

SHA256::~SHA256()
{
    EVP_MD_CTX_free(_context);
}

void SHA256::init()
{
    EVP_DigestInit_ex(_context, EVP_sha256(), nullptr);
}

void SHA256::update(const unsigned char* data, size_t length)
{
    EVP_DigestUpdate(_context, data, length);
}

void SHA256::final(unsigned char* digest)
{
    unsigned int written = 0;
    EVP_DigestFinal_ex(_context, digest, &written);
}

std::string sha256(const std::string& text)
{
    return DigestText::hexDigest<SHA256>(text);
}
