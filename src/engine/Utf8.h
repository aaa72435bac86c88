#pragma once
// Characters are counted as code points. Every place that counts or indexes the
// characters of a text (typewriter steps, bracket marks, map numbers) goes through here,
// so a Chinese character is never cut in half.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValid(std::string_view text);
// Number of code points. Malformed bytes count as one character each.
std::size_t Length(std::string_view text);
// Decodes to code points; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(std::u32string_view codePoints);
// `count` code points starting at code point `start`, clamped to the text.
std::string Substr(std::string_view text, std::size_t start,
                   std::size_t count = std::string_view::npos);
// Byte offset of code point `index` (the text's size when past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);
// The code point at `index`, or 0 when past the end.
char32_t At(std::string_view text, std::size_t index);
// Length in bytes of the character starting at `text[offset]` (1 for a malformed byte).
std::size_t CharBytes(std::string_view text, std::size_t offset);
// Splits at every occurrence of `separator`; n separators give n + 1 parts.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

}  // namespace Engine::Utf8
