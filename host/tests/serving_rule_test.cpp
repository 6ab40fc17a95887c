/*
 * Drives resolveRequest through parameterised cases against a seven-entry table that holds keys
 * only. The cases cover direct hits, both suffix tries, percent decoding and the fall-back paths.
 * A separate test uses a table that lacks the start page.
 */
#include "serving_rule.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace veltrix {
namespace {

// Keys only: the serving rule never looks at an entry's bytes.
constexpr std::array<PageEntry, 7> kEntries{{
    {"/app.html", "text/html", 0, 0, 0},
    {"/assets/app-abc12345.js", "text/javascript", 0, 0, 0},
    {"/caf\xc3\xa9.html", "text/html", 0, 0, 0},
    {"/docs/index.html", "text/html", 0, 0, 0},
    {"/features.html", "text/html", 0, 0, 0},
    {"/index.html", "text/html", 0, 0, 0},
    {"/offline.html", "text/html", 0, 0, 0},
}};
// The entries are listed in path order, as find's binary search requires. The empty blob is never
// read because nothing is expanded.
const PageTable kTable{kEntries, ""};

// A raw request path, the key it should be served from, and whether it counts as a fall-back.
struct Case {
  const char* request;  // as the scheme request gives it: percent-encoded
  const char* served;
  bool fellBack;
};

class ServingRule : public testing::TestWithParam<Case> {};

// ASSERT_NE stops the case before a null entry would be dereferenced.
TEST_P(ServingRule, AnswersEveryRequestWithAnEntryOfTheTable) {
  const Case& c = GetParam();
  ServedPage page = resolveRequest(kTable, c.request);
  ASSERT_NE(page.entry, nullptr);
  EXPECT_EQ(page.entry->path, c.served) << c.request;
  EXPECT_EQ(page.fellBack, c.fellBack) << c.request;
}

// "/%61pp.html" decodes to "/app.html", which shows that decoding happens before lookup. The
// escaped multi-byte name becomes its raw bytes.
INSTANTIATE_TEST_SUITE_P(
    PathsOfTheTable, ServingRule,
    testing::Values(Case{"/app.html", "/app.html", false},                        // the entry itself
                    Case{"/assets/app-abc12345.js", "/assets/app-abc12345.js", false},
                    Case{"/features", "/features.html", false},                   // P + ".html"
                    Case{"/docs", "/docs/index.html", false},                     // P + "/index.html"
                    Case{"/docs/", "/docs/index.html", false},                    // trailing slash dropped first
                    Case{"/", "/index.html", false},                              // the root is the start page
                    Case{"/%61pp.html", "/app.html", false},                      // decoded before lookup
                    Case{"/caf%C3%A9.html", "/caf\xc3\xa9.html", false}));

// "/features.html/" falls back because the trailing slash is dropped only before the "/index.html"
// try, and "/features.html/index.html" is not a key. "%2e%2e" decodes to ".." but matches no key.
// "%00" decodes to NUL, and "%zz", "%" and "%4" are broken escapes.
INSTANTIATE_TEST_SUITE_P(
    UnknownOrBrokenPathsGetTheStartPage, ServingRule,
    testing::Values(Case{"/assets/mod-missing-0a1b2c3d.js", "/index.html", true},
                    Case{"/api/auth/me", "/index.html", true},
                    Case{"/features.html/", "/index.html", true},
                    Case{"/assets/%2e%2e/%2e%2e/etc/passwd", "/index.html", true},  // no files behind the table
                    Case{"/..%2fapp.html", "/index.html", true},
                    Case{"/app.html%00.png", "/index.html", true},                // NUL never reaches a lookup
                    Case{"/app%zz.html", "/index.html", true},                    // broken escapes
                    Case{"/app.html%", "/index.html", true},
                    Case{"/app.html%4", "/index.html", true},
                    Case{"app.html", "/index.html", true},                        // not absolute
                    Case{"", "/index.html", true}));

// Without "/index.html" a fall-back yields a null entry. "/app" still resolves through the ".html"
// try.
TEST(ServingRuleWithoutStartPage, ReturnsNoEntryForAnUnknownPath) {
  constexpr std::array<PageEntry, 1> entries{{{"/app.html", "text/html", 0, 0, 0}}};
  const PageTable table{entries, ""};
  EXPECT_EQ(resolveRequest(table, "/nowhere").entry, nullptr);
  EXPECT_EQ(resolveRequest(table, "/app").entry, &entries[0]);
}

}  // namespace
}  // namespace veltrix
