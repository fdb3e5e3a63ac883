/*
 * Encodes query strings and decides which addresses may be requested or opened as links.
 * BuildQuery and WithQuery assemble what PercentEncode produces, while IsAllowedRequestUrl and
 * IsWebLink start from ParseUrl, so text it rejects fails both checks. ParseUrl lowers the case of
 * scheme and host, which lets the later comparisons use plain lower-case names.
 */
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

bool Unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, because a signed byte above 127 would give a negative index into kHex. Byte 0xE9
  // splits into 14 and 9 and becomes "%E9".
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string BuildQuery(const QueryParams& params) {
  std::string out;
  for (const auto& [name, value] : params) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

std::string WithQuery(const std::string& base, const QueryParams& params) {
  if (params.empty()) return base;
  return base + (base.find('?') == std::string::npos ? "?" : "&") + BuildQuery(params);
}

bool ParseUrl(std::string_view url, UrlParts& parts) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalpha(c); })) return false;
  std::string_view rest = url.substr(colon + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // A user part ("name:pass@host") is not something the game ever sends; refuse it rather than
  // guess which host is meant.
  if (rest.find('@') != std::string_view::npos) return false;
  std::string_view host = rest;
  std::string_view port;
  // An IPv6 host has colons of its own, so brackets mark its end: "[::1]:8080" gives host "::1"
  // and port "8080".
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
    }
  } else if (const size_t c = rest.rfind(':'); c != std::string_view::npos) {
    host = rest.substr(0, c);
    port = rest.substr(c + 1);
  }
  if (host.empty()) return false;
  int portNumber = 0;
  if (!port.empty()) {
    // Five digits at most keep stoi within int; "99999" converts and then fails the range check.
    // An empty port, as in "host:", counts as not given.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
      return false;
    portNumber = std::stoi(std::string(port));
    if (portNumber <= 0 || portNumber > 65535) return false;
  }
  // Written only after every check has passed, so a false return leaves the caller's parts
  // untouched.
  parts.scheme = Lower(scheme);
  parts.host = Lower(host);
  parts.port = portNumber;
  return true;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.x.y.z, written as four plain numbers.
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

bool IsAllowedRequestUrl(std::string_view url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return false;
  if (parts.scheme == "https") return true;
  return parts.scheme == "http" && IsLoopbackHost(parts.host);
}

bool IsWebLink(std::string_view url) {
  UrlParts parts;
  return ParseUrl(url, parts) && (parts.scheme == "http" || parts.scheme == "https");
}

}  // namespace engine::net
