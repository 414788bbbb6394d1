#pragma once
#include <string>
#include <vector>

namespace engine {

// UTF-8 text as code points; a malformed byte becomes U+FFFD, so damaged
// text from a file or the server never stops a label.
std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
// Chinese, Japanese and Korean characters (lines may break before or after any of them).
bool isCJK(char32_t c);

}  // namespace engine
