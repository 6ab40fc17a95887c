/*
 * Tests two address rules. isOpenableUrl should admit only the four outside forms, up to
 * kMaxOpenUrlLength. isAppOrigin is checked against both an embedded page source and a
 * development-server one.
 */
#include "open_url_rule.h"
#include "page_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrix {
namespace {

// One address and whether it is expected to pass.
struct UrlCase {
  std::string url;
  bool accepted;
};

// The accepted cases expect each prefix to be followed by a word character and at least one more
// character. The refused cases cover other schemes and upper-case prefixes, a leading space or
// hyphen, control and C1 characters, an embedded NUL and bytes that are not UTF-8.
TEST(OpenUrlRule, AcceptsTheFourOutsideFormsAndRefusesEverythingElse) {
  const std::vector<UrlCase> cases = {
      {"https://example.com", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"mailto:team@example.com?subject=%E4%BD%A0%E5%A5%BD", true},
      {"tel:10086", true},
      {"https://ab", true},                                    // one word character and one more
      {"https://\xe4\xbe\x8b\xe5\xad\x90.cn/", true},          // word characters beyond ASCII
      {"", false},
      {"https://", false},                                     // the prefix alone
      {"https://a", false},                                    // nothing after the word character
      {"http:///etc/passwd", false},                           // no word character after the prefix
      {"tel:+8610086", false},                                 // the rule wants a word character first
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"vbscript:msgbox(1)", false},
      {"ftp://example.com/file", false},
      {"smb://host/share", false},
      {"-flag", false},                                        // would be an option to a launcher
      {"--enable-debugging", false},
      {" https://example.com", false},
      {"HTTPS://example.com", false},
      {"http://\nx", false},                                   // control characters anywhere
      {"http://ab\nc", false},
      {"https://example.com/\r\nX-Injected: 1", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\xc2\x85", false},                 // C1 next line
      {std::string("https://example.com/\0--flag", 27), false},  // a NUL inside the address
      {"https://example.com/\xff\xfe", false},                 // not UTF-8
  };
  // On failure the address is printed in quotes, so leading spaces and control characters are
  // visible.
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.accepted) << '"' << c.url << '"';
}

TEST(OpenUrlRule, CapsTheAddressLength) {
  std::string atLimit = "https://example.com/" + std::string(kMaxOpenUrlLength - 20, 'a');
  ASSERT_EQ(atLimit.size(), kMaxOpenUrlLength);
  EXPECT_TRUE(isOpenableUrl(atLimit));
  EXPECT_FALSE(isOpenableUrl(atLimit + "a"));
  EXPECT_FALSE(isOpenableUrl("https://example.com/" + std::string(1 << 20, 'a')));
}

// One URI and whether it should count as the pages' origin.
struct OriginCase {
  const char* uri;
  bool same;
};

// The embedded cases expect the scheme and host to match case-insensitively and exactly, so a
// longer host fails. User info is refused, and so is any explicit port, because the embedded port
// is -1. An empty string and "about:blank" fail because they give no parse or no host.
TEST(AppOrigin, MatchesSchemeHostAndPortExactly) {
  const PageSource embedded{true, "veltrix", "app", -1, "veltrix://app/index.html", "veltrix://app/*"};
  const std::vector<OriginCase> embeddedCases = {
      {"veltrix://app/app.html", true},
      {"veltrix://app/", true},
      {"VELTRIX://APP/index.html", true},
      {"veltrix://app.evil.example/app.html", false},
      {"veltrix://evil/app", false},
      {"veltrix://user@app/app.html", false},
      {"veltrix://app:8080/app.html", false},
      {"http://app/app.html", false},
      {"https://app/app.html", false},
      {"file:///app/app.html", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : embeddedCases) EXPECT_EQ(isAppOrigin(embedded, c.uri), c.same) << c.uri;

  const PageSource devServer{false, "http", "localhost", 5173, "http://localhost:5173/", "http://localhost/*"};
  const std::vector<OriginCase> devCases = {
      {"http://localhost:5173/app.html", true},
      {"http://localhost/app.html", false},
      {"http://localhost:5174/app.html", false},
      {"https://localhost:5173/app.html", false},
  };
  for (const auto& c : devCases) EXPECT_EQ(isAppOrigin(devServer, c.uri), c.same) << c.uri;
}

}  // namespace
}  // namespace veltrix
