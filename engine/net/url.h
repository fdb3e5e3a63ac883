// Building and checking addresses: percent-encoding of query values, query strings and the
// rule of which addresses the game may contact. Depends on nothing else in the engine.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) becomes %XX, so a value from
// outside can never add a parameter or change the path.
std::string PercentEncode(std::string_view text);

// "a=1&b=x%20y", in the order given; names and values are both encoded.
std::string BuildQuery(const QueryParams& params);

// base + "?" + query (or "&" when base already has a query). Empty params leave base as it is.
std::string WithQuery(const std::string& base, const QueryParams& params);

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // lower case, without brackets or port
  int port = 0;        // 0 when not given
};

// Splits "scheme://host[:port]/..."; false when the text is not such an address.
bool ParseUrl(std::string_view url, UrlParts& parts);

// 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

// Addresses the game's own requests may use: https anywhere, plain http only to the machine
// itself (tests and local servers). Everything else (file:, ftp:, no scheme...) is refused.
bool IsAllowedRequestUrl(std::string_view url);

// Addresses the game may hand to the system browser: http and https only.
bool IsWebLink(std::string_view url);

}  // namespace engine::net
