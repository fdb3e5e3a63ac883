// UTF-8 decoding and upper-casing without locale support: the game's texts are short and the
// mapping must not depend on the machine's locale.
#include "engine/ui/utf8.h"

namespace engine {

std::vector<uint32_t> Utf8Decode(std::string_view text) {
  // Smallest code point for each count of continuation bytes; C0 80 decodes to 0, below 0x80, and
  // is refused as overlong.
  static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
      out.push_back(b);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is malformed. For extra == -1 ok is false too,
    // which keeps kMin[extra] below from being reached.
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < text.size();
    // Keeps the lead byte's payload: 5, 4 or 3 bits. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = ok ? (b & (0x3Fu >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacementCharacter);
      // Skips one byte only, so the bytes after a bad lead are read afresh: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void Utf8Append(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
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
}

std::string Utf8Encode(const std::vector<uint32_t>& codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (uint32_t cp : codepoints) Utf8Append(out, cp);
  return out;
}

uint32_t ToUpperCodepoint(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;                             // micro sign -> Greek Mu
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1: à..þ except ÷
  if (c == 0xFF) return 0x178;                             // ÿ
  if (c >= 0x100 && c <= 0x17F) {                          // Latin Extended-A: case pairs
    // Has to come before the pair rule, which would turn odd 0x131 into 0x130.
    if (c == 0x131) return 'I';                            // dotless i
    if (c == 0x17F) return 'S';                            // long s
    bool oddLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    // These two runs have the capital on the odd code: 0x13A becomes 0x139, while in the ranges
    // above 0x101 becomes 0x100. 0x138, 0x149 and 0x178 lie in neither and stay.
    bool evenLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddLower && (c & 1)) return c - 1;
    if (evenLower && !(c & 1)) return c - 1;
    return c;
  }
  // Final sigma shares the capital of 0x3C3; minus 32 would give 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;  // Greek, final sigma
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ
  return c;
}

// Malformed bytes do not survive: each comes back as the three bytes of U+FFFD. The byte length
// can also shrink, as dotless i (two bytes) becomes 'I'.
std::string Utf8ToUpper(std::string_view text) {
  std::vector<uint32_t> cps = Utf8Decode(text);
  for (uint32_t& cp : cps) cp = ToUpperCodepoint(cp);
  return Utf8Encode(cps);
}

}  // namespace engine
