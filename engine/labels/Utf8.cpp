/*
 * Converts between UTF-8 bytes and code points and classifies CJK characters by range. Decoding
 * takes the sequence length from the lead byte, checks that the continuation bytes are there, and
 * only then accepts the character; encoding picks one to four bytes by the size of the code point.
 */
#include "labels/Utf8.h"

namespace engine {

std::u32string utf8ToUtf32(const std::string& text)
{
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = -1;
        char32_t c = 0;
        if (lead < 0x80) { extra = 0; c = lead; }
        else if ((lead >> 5) == 0x6) { extra = 1; c = lead & 0x1F; }
        else if ((lead >> 4) == 0xE) { extra = 2; c = lead & 0x0F; }
        else if ((lead >> 3) == 0x1E) { extra = 3; c = lead & 0x07; }
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skipping one byte, not the whole expected sequence, keeps a valid character that
            // follows a broken lead byte.
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string utf32ToUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isCJK(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace engine
