/*
 * Pins down the URL helpers as pure string functions: percent encoding, query building on top of
 * it, and the two checks that decide which addresses may be requested or opened as links.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(UrlTest, PercentEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("a b&c=d/e?f#g"), "a%20b%26c%3Dd%2Fe%3Ff%23g");
  // Encoding works byte by byte, so a two-byte UTF-8 character gives two escapes, and a literal
  // percent sign is itself escaped.
  EXPECT_EQ(PercentEncode("\xC3\xA9%"), "%C3%A9%25");
  EXPECT_EQ(PercentEncode(""), "");
}

TEST(UrlTest, QueryKeepsOrderAndCannotBeExtendedByAValue) {
  const QueryParams params{{"id", "dev&password=x"}, {"v", "1.0 beta"}};
  EXPECT_EQ(BuildQuery(params), "id=dev%26password%3Dx&v=1.0%20beta");
  EXPECT_EQ(WithQuery("https://h/p", params), "https://h/p?id=dev%26password%3Dx&v=1.0%20beta");
  // An address that already has a query is extended with an ampersand; empty parameters add no
  // question mark.
  EXPECT_EQ(WithQuery("https://h/p?a=1", {{"b", "2"}}), "https://h/p?a=1&b=2");
  EXPECT_EQ(WithQuery("https://h/p", {}), "https://h/p");
}

TEST(UrlTest, WhichAddressesMayBeRequestedAndOpened) {
  struct Case {
    const char* url;
    bool request;
    bool link;
  };
  // Plain http may be requested only from loopback hosts, matched whole and not by prefix, while
  // links accept any http host.
  const Case cases[] = {
      {"https://example.com/data?x=1", true, true},
      {"HTTPS://Example.com", true, true},
      {"http://example.com/", false, true},
      {"http://127.0.0.1:8080/x", true, true},
      {"http://localhost/x", true, true},
      {"http://[::1]:99/x", true, true},
      {"http://127.0.0.1.example.com/", false, true},
      {"http://user@127.0.0.1/", false, false},
      {"file:///etc/passwd", false, false},
      {"ftp://example.com/", false, false},
      {"mailto:someone@example.com", false, false},
      {"javascript:alert(1)", false, false},
      {"example.com", false, false},
      {"https://:443/", false, false},
      {"https://host:99999/", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAllowedRequestUrl(c.url), c.request) << c.url;
    EXPECT_EQ(IsWebLink(c.url), c.link) << c.url;
  }
}

}  // namespace
}  // namespace engine::net
