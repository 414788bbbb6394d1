#pragma once
#include <cstddef>
#include <string>

// Standard base64 (RFC 4648 section 4) with "=" padding and no line breaks.
std::string base64EncodeData(const void* bytes, size_t length);
inline std::string base64EncodeData(const std::string& bytes) { return base64EncodeData(bytes.data(), bytes.size()); }
// Decodes until the end, the first "=" or the first character outside the
// alphabet, whichever comes first; the rest of the text is ignored. A final
// group of 2 or 3 characters gives 1 or 2 bytes (a lone character gives none).
std::string base64DecodeData(const std::string& text);
