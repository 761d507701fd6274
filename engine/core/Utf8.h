#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; a byte that does not start a valid sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// True when `text` is entirely valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

} // namespace engine
