/*
 * Encoding hands the bytes to the engine as a string. Decoding packs four 6-bit values into a
 * 24-bit group, emits three bytes, and then treats a short last group separately.
 */
#include "Core/Base64.h"

#include "base/Base64.h"

std::string base64EncodeData(const void* bytes, size_t length)
{
    return engine::base64Encode(std::string(static_cast<const char*>(bytes), length));
}

std::string base64DecodeData(const std::string& text)
{
    std::string out;
    unsigned int group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int sextet = engine::base64Value(static_cast<char>(c));
        if (sextet < 0) break;  // "=" and every foreign character end the input
        group = (group << 6) | static_cast<unsigned int>(sextet);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    if (filled >= 2) {
        // Lines a short group up with the 24-bit layout: 2 characters hold 12 bits, which move
        // left by 12 so that the first byte sits at bits 16 to 23.
        group <<= 6 * (4 - filled);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (filled == 3) out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}
