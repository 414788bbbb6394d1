/*
 * Turns text into base64 cipher text and back with a key and IV derived from one key text. The
 * constructor does the derivation once; encipher() and decipher() then run the same OpenSSL
 * routine in opposite directions. Both sides must start from the same key text, since nothing
 * about it travels in the output.
 */
#include "WireCipher.h"

#include <openssl/evp.h>

#include "base/Base64.h"

#include <array>
#include <memory>

namespace gildmarch::server {

namespace {

std::string digestHex(const EVP_MD* md, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, md, nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first, so byte 0xAF becomes "af".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs either direction in one pass. The context is freed on each return path, and a failing
// OpenSSL step gives an empty optional.
std::optional<std::string> runCipher(bool encrypt, const std::string& key, const std::string& iv,
                                     std::string_view input) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding can add up to a whole block: 16 bytes of plain text become 32 of cipher text. The
    // spare room covers that, and the resize below cuts the buffer to what was written.
    std::string out(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Enciphering writes the padded last block here; deciphering checks and strips the padding, so
    // damaged padding fails at this step.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

// OpenSSL reads 32 key bytes and 16 IV bytes without being told a length, so these widths must
// stay. The hex characters themselves are the bytes; they are not decoded.
WireCipher::WireCipher(std::string_view keyText)
    : _key(leadingZeros(sha256Hex(keyText), 32)), _iv(leadingZeros(sha512Hex(keyText), 16)) {}

std::string WireCipher::encipher(std::string_view plain) const {
    return base64Encode(runCipher(true, _key, _iv, plain).value_or(std::string()));
}

std::optional<std::string> WireCipher::decipher(std::string_view base64Text) const {
    auto bytes = base64Decode(base64Text);
    // CBC needs whole blocks; an empty text is no cipher text either.
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    return runCipher(false, _key, _iv, *bytes);
}

std::string WireCipher::sha256Hex(std::string_view text) {
    return digestHex(EVP_sha256(), text);
}
std::string WireCipher::sha512Hex(std::string_view text) {
    return digestHex(EVP_sha512(), text);
}

std::string WireCipher::leadingZeros(const std::string& digest, size_t width) {
    // Padding first makes the cut valid for a short digest too: "ab" at width 4 gives "00ab",
    // while a longer digest just keeps its last characters.
    std::string padded = std::string(width, '0') + digest;
    return padded.substr(padded.size() - width);
}

// The engine's coder: the game and the server agree on every text, padding
// bits included.
std::string WireCipher::base64Encode(std::string_view bytes) {
    return engine::base64Encode(std::string(bytes));
}

std::optional<std::string> WireCipher::base64Decode(std::string_view text) {
    return engine::base64Decode(std::string(text));
}

}  // namespace gildmarch::server
