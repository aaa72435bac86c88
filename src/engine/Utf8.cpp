/*
 * Walks UTF-8 text one code point at a time and converts it to and from char32_t. DecodeAt does
 * the checking for every reader here; CharBytes turns its failure into a step of one byte, so
 * counting, indexing and cutting agree on where characters begin even in malformed text. Positions
 * are found by walking from the start, so a lookup costs time in proportion to its index.
 */
#include "engine/Utf8.h"

namespace Engine::Utf8 {
namespace {

// Decodes the character at `offset`; returns its length in bytes, 0 when malformed.
std::size_t DecodeAt(std::string_view s, std::size_t offset, char32_t& out) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads a byte before any length check, so `offset` must be less than the text's size.
    unsigned char b0 = byte(offset);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (offset + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        unsigned char b = byte(offset + i);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest value that needs each length, indexed by `len`. The bytes C0 80 decode to 0,
    // which is below 0x80, so that overlong form is refused.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

}  // namespace

bool IsValid(std::string_view text) {
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = DecodeAt(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t CharBytes(std::string_view text, std::size_t offset) {
    char32_t cp;
    std::size_t n = DecodeAt(text, offset, cp);
    // A step of at least one byte keeps the loops that add this result moving past malformed
    // input.
    return n == 0 ? 1 : n;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) ++count;
    return count;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t n = DecodeAt(text, i, cp);
        if (n == 0) {
            out.push_back(U'\uFFFD');
            i += 1;
        } else {
            out.push_back(cp);
            i += n;
        }
    }
    return out;
}

// Picks the shortest form for the value. U+4E2D falls in the three-byte range and gives E4 B8 AD.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += Encode(cp);
    return out;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (; i < text.size() && index > 0; --index) i += CharBytes(text, i);
    return i < text.size() ? i : text.size();
}

std::string Substr(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t from = ByteOffset(text, start);
    std::size_t to = from;
    // Stops at the end of the text, so the default `count` of npos simply means the rest.
    for (; to < text.size() && count > 0; --count) to += CharBytes(text, to);
    return std::string(text.substr(from, to - from));
}

char32_t At(std::string_view text, std::size_t index) {
    std::size_t offset = ByteOffset(text, index);
    if (offset >= text.size()) return 0;
    char32_t cp;
    return DecodeAt(text, offset, cp) ? cp : U'\uFFFD';
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at `begin` again and again without moving it, so the text
    // comes back whole.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t begin = 0;
    for (;;) {
        std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            // The remainder is added even when empty: "a," split at "," gives "a" and "".
            parts.emplace_back(text.substr(begin));
            return parts;
        }
        parts.emplace_back(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
}

}  // namespace Engine::Utf8
