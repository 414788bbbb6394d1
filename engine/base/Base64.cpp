/*
 * Turns bytes into padded Base64 text and back. Both directions work on 24-bit groups, three bytes
 * against four characters of six bits each. The decoder is strict: a wrong length, a foreign
 * character such as a line break, or misplaced padding gives nullopt, while empty text decodes to
 * an empty string.
 */
#include "base/Base64.h"

#include <cstdint>

namespace engine {

namespace {
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

// The inverse of alphabet, so the two must change together; '=' gives -1 like other foreign
// characters.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string base64Encode(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The unsigned casts keep bytes from 0x80 up from sign-extending over their neighbours.
        // "Man" is 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte makes two characters and two pads, two bytes make three and one: "M"
        // becomes "TQ==".
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(const std::string& text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int a = base64Value(text[i]), b = base64Value(text[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        // Padding counts only in the last group; elsewhere '=' reaches base64Value and the text is
        // refused. "TQ==" gives "M", but "TR==" fails, as R is 17 and its low four bits are not
        // zero.
        bool pad2 = last && text[i + 2] == '=' && text[i + 3] == '=';
        bool pad1 = last && !pad2 && text[i + 3] == '=';
        int c = pad2 ? 0 : base64Value(text[i + 2]);
        int d = (pad1 || pad2) ? 0 : base64Value(text[i + 3]);
        if (c < 0 || d < 0) return std::nullopt;
        // The bits under the padding must be zero, or two texts would decode
        // into the same bytes and the text would not be their encoding.
        if ((pad2 && (b & 15)) || (pad1 && (c & 3))) return std::nullopt;
        uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (!pad2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!pad1 && !pad2) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace engine
