#pragma once
#include <optional>
#include <string>

namespace engine {

// Standard base64 ("+/" alphabet, "=" padding, no line breaks).
std::string base64Encode(const std::string& bytes);
// Nothing when the text is not well-formed base64 (wrong length, foreign
// characters, misplaced padding).
std::optional<std::string> base64Decode(const std::string& text);
// The 6-bit value of one base64 character; -1 for "=" and every other character.
int base64Value(char c);

}  // namespace engine
