// UTF-8 helpers for labels: decoding to code points and per-code-point upper-casing.
// Depends on nothing else in the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Code points of `text`; malformed bytes decode as U+FFFD, one per bad byte.
std::vector<uint32_t> Utf8Decode(std::string_view text);
void Utf8Append(std::string& out, uint32_t codepoint);
std::string Utf8Encode(const std::vector<uint32_t>& codepoints);

// Upper case of one code point for Latin (with Latin-1 and Extended-A), Greek and Cyrillic;
// others come back unchanged. NOTE: ß stays ß (its capital form would change the length).
uint32_t ToUpperCodepoint(uint32_t codepoint);
std::string Utf8ToUpper(std::string_view text);

}  // namespace engine
