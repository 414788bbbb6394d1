/*
 * Hashes a text with whichever digest class the caller names and passes the raw bytes to toHex,
 * which also works on other byte buffers.
 */
#pragma once
#include <cstdio>
#include <string>

// Runs a digest class over a text and writes the result as lower-case hex.
class DigestText {
public:
    // Digest has to supply DIGEST_SIZE, update and final.
    template <class Digest>
    static std::string hexDigest(const std::string& text)
    {
        Digest digest;
        digest.update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        unsigned char bytes[Digest::DIGEST_SIZE];
        digest.final(bytes);
        return toHex(bytes, sizeof(bytes));
    }

    static std::string toHex(const unsigned char* bytes, size_t length)
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(length * 2);
        for (size_t i = 0; i < length; ++i) {
            // The high half comes first, so the byte 0xA5 becomes "a5".
            hex += digits[bytes[i] >> 4];
            hex += digits[bytes[i] & 0xF];
        }
        return hex;
    }
};
