#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gildmarch::server {

// The envelope's cipher, shared with the game's host: AES-256-CBC with PKCS#7
// padding, the key and IV being the ASCII bytes of texts derived from SHA-256
// and SHA-512 hex digests of a key text (a time stamp), and standard base64
// without line breaks around the cipher bytes.
class WireCipher {
public:
    // Derives key (32 chars) and IV (16 chars) from the key text.
    explicit WireCipher(std::string_view keyText);

    const std::string& key() const { return _key; }
    const std::string& iv() const { return _iv; }

    std::string encipher(std::string_view plain) const;
    // Empty optional for bad base64, a wrong key or bad padding.
    std::optional<std::string> decipher(std::string_view base64Text) const;

    static std::string sha256Hex(std::string_view text);
    static std::string sha512Hex(std::string_view text);
    // Last 32 (or 16) characters of the digest left-padded with zeros.
    static std::string leadingZeros(const std::string& digest, size_t width);

    static std::string base64Encode(std::string_view bytes);
    // Strict standard alphabet with "=" padding; nothing else is accepted.
    static std::optional<std::string> base64Decode(std::string_view text);

private:
    std::string _key;
    std::string _iv;
};

}  // namespace gildmarch::server
