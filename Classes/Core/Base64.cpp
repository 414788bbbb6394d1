#include "Core/Base64.h"

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64EncodeData(const void* bytes, size_t length)
{
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        size_t n = length - i < 3 ? length - i : 3;
        unsigned int group = in[i] << 16;
        if (n > 1) group |= in[i + 1] << 8;
        if (n > 2) group |= in[i + 2];
        for (size_t k = 0; k < 4; ++k) {
            out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

std::string base64DecodeData(const std::string& text)
{
    std::string out;
    unsigned int group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int sextet = sextetOf(c);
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
        group <<= 6 * (4 - filled);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (filled == 3) out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}
