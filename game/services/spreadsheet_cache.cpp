/*
 * Wraps one text in a small binary record format and takes it out again. Encode and Decode mirror
 * each other field by field, so a change to one needs the same change in the other; ReadFile and
 * WriteFile add the disk access around them. Failures return false through a comma expression that
 * first sets `error`, and `text` is then left as it was.
 */
#include "game/services/spreadsheet_cache.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::Vellox {

namespace {

// The first byte of each record gives its kind; Decode accepts them in just this order.
constexpr uint8_t kHeaderRecord = 0;
constexpr uint8_t kStringRecord = 6;
constexpr uint8_t kEndRecord = 11;

// Lowest byte first on any machine: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF. The unsigned
// copy keeps the shifts well defined for negative values.
void PutInt32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// `pos` must not exceed the size, or the subtraction wraps round. It advances only on success.
bool GetInt32(std::string_view bytes, size_t& pos, int32_t& v) {
  if (bytes.size() - pos < 4) return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
  pos += 4;
  v = static_cast<int32_t>(u);
  return true;
}

}  // namespace

std::string SpreadsheetCache::Encode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 32);
  out += static_cast<char>(kHeaderRecord);
  PutInt32(out, 1);   // root object
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out += static_cast<char>(kStringRecord);
  PutInt32(out, 1);  // object id
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 is written as
  // AC 02. An empty text still gets one 00 byte.
  for (size_t n = text.size();; n >>= 7) {
    const uint8_t low = n & 0x7F;
    if (n < 0x80) {
      out += static_cast<char>(low);
      break;
    }
    out += static_cast<char>(low | 0x80);
  }
  out.append(text);
  out += static_cast<char>(kEndRecord);
  return out;
}

bool SpreadsheetCache::Decode(std::string_view bytes, std::string& text, std::string& error) {
  size_t pos = 0;
  // `root`, `header` and `objectId` are read only to step over them; their values are not checked.
  int32_t root, header, major, minor, objectId;
  if (bytes.empty() || static_cast<uint8_t>(bytes[pos++]) != kHeaderRecord) return error = "no header record", false;
  if (!GetInt32(bytes, pos, root) || !GetInt32(bytes, pos, header) || !GetInt32(bytes, pos, major) ||
      !GetInt32(bytes, pos, minor))
    return error = "truncated header record", false;
  if (major != 1 || minor != 0) return error = "unknown format version", false;
  if (pos >= bytes.size() || static_cast<uint8_t>(bytes[pos++]) != kStringRecord)
    return error = "the record after the header is not a string", false;
  if (!GetInt32(bytes, pos, objectId)) return error = "truncated string record", false;
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Five bytes at most, which is 35 bits, so `length` cannot overflow.
    if (shift > 28 || pos >= bytes.size()) return error = "bad string length", false;
    const uint8_t b = static_cast<uint8_t>(bytes[pos++]);
    length |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (length > kMaxTextBytes) return error = "string longer than allowed", false;
  // Compared with the bytes left, not as pos + length, so no sum can wrap.
  if (length > bytes.size() - pos) return error = "string longer than the file", false;
  const std::string_view body = bytes.substr(pos, length);
  pos += length;
  if (pos >= bytes.size() || static_cast<uint8_t>(bytes[pos]) != kEndRecord) return error = "no end record", false;
  text.assign(body);
  return true;
}

bool SpreadsheetCache::ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return error = "no file", false;
  // Header, string and end records around the longest string allowed, plus old leftovers.
  if (size > 2 * kMaxTextBytes) return error = "file larger than allowed", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot open the file", false;
  std::ostringstream bytes;
  // An empty file yields an empty string here, which Decode refuses for its missing header.
  bytes << in.rdbuf();
  return Decode(bytes.str(), text, error);
}

bool SpreadsheetCache::WriteFile(const std::string& path, std::string_view text, std::string& error) {
  std::error_code ec;
  // A failure here is not examined; it shows when the temporary file cannot be opened.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test so that a full disk is noticed while the old file is still in place.
    // Leaving the block closes the stream before the rename.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return error = "cannot write " + temp, false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return error = ec.message(), false;
  }
  return true;
}

}  // namespace game::Vellox
