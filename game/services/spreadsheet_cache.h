// The data sheet's cache file: one string in the binary record layout the sheet's files have
// always used (a header record, one string record, an end record). Only those three records
// are read; every length is checked against the bytes left, and bytes after the end record
// (left by older writers that did not shorten the file) are ignored.
#pragma once

#include <string>
#include <string_view>

namespace game::Vellox {

struct SpreadsheetCache {
  static std::string Encode(std::string_view text);
  // False with `error` set when `bytes` is not such a file.
  static bool Decode(std::string_view bytes, std::string& text, std::string& error);

  // Reads and decodes a file; false (with `error`) when it is missing or malformed.
  static bool ReadFile(const std::string& path, std::string& text, std::string& error);
  // Writes through a temporary file renamed over `path`, so a crash never leaves half a file.
  static bool WriteFile(const std::string& path, std::string_view text, std::string& error);

  // A string is at most this long; a length above it is refused before anything is read.
  static constexpr size_t kMaxTextBytes = 16u << 20;
};

}  // namespace game::Vellox
