// The open-URL command: reached through the link handler or the host-world channel, refused otherwise.

#include "harness.h"
#include "open_url_channel.h"
#include "page_scripts.h"

#include <gtest/gtest.h>

namespace veltrix::test {
namespace {

// The sentinel is posted after each action as an end marker. It must be an address the channel
// accepts, or it would never be recorded.
constexpr const char* kSentinel = "https://sentinel.example/after";

// Messages arrive in order: once a sentinel posted after the action has been recorded, anything the action
// sent has been recorded too.
std::vector<std::string> urlsOpenedBy(const std::function<void()>& action) {
  SharedHost& host = SharedHost::get();
  // The recorder is shared by every test in the process, so it is emptied before each action.
  host.recorder.urls.clear();
  action();
  evaluate(host.view(), std::string("window.webkit.messageHandlers.") + kOpenUrlChannel + ".postMessage(" +
                            jsString(kSentinel) + ")",
           kHostScriptWorld);
  // The wait is up to 10 s. A time-out is caught below, because the sentinel will then not be the
  // last entry.
  spinUntil([&] { return !host.recorder.urls.empty() && host.recorder.urls.back() == kSentinel; }, 10000);
  auto urls = host.recorder.urls;
  // The sentinel is removed so callers see only what the action caused.
  if (!urls.empty() && urls.back() == kSentinel) urls.pop_back();
  else ADD_FAILURE() << "the sentinel never arrived";
  return urls;
}

// The link is created, clicked and removed in one script, so the page body is unchanged
// afterwards. The ASSERT here only leaves this helper.
void clickLink(const std::string& href, const std::string& target) {
  std::string script = "(() => { const a = document.createElement('a'); a.href = " + jsString(href) +
                       "; a.target = " + jsString(target) +
                       "; a.textContent = 'link'; document.body.append(a); a.click(); a.remove(); })()";
  ASSERT_TRUE(evaluate(SharedHost::get().view(), script).ok);
}

struct LinkCase {
  std::string href, target;
  std::vector<std::string> opened;
};

TEST(LinkHandler, SendsOutsideBlankTargetLinksToTheDefaultHandlerAndNothingElse) {
  SharedHost& host = SharedHost::get();
  host.returnToMainPage();
  // Outside http(s), mailto and tel addresses must reach the opener unchanged, with the target
  // matched regardless of case. Script, data and same-application addresses must reach nothing.
  const std::vector<LinkCase> cases = {
      {"https://example.com/docs?a=1", "_blank", {"https://example.com/docs?a=1"}},
      {"http://example.com/", "_BLANK", {"http://example.com/"}},
      {"mailto:team@example.com", "_blank", {"mailto:team@example.com"}},
      {"tel:10086", "_blank", {"tel:10086"}},
      {"javascript:void(document.title='x')", "_blank", {}},
      {"data:text/html,hello", "_blank", {}},
      {"/offline.html", "_blank", {}},  // the application's own pages never leave the window
  };
  for (const auto& c : cases) {
    EXPECT_EQ(urlsOpenedBy([&] { clickLink(c.href, c.target); }), c.opened) << c.href;
    // The view must also stay on the main page, so a refused link must not turn into an in-window
    // navigation.
    EXPECT_EQ(pageUri(host.view()), "veltrix://app/app.html") << c.href;
  }
}

TEST(LinkHandler, LeavesLinksWithoutBlankTargetToNavigateInsideTheWindow) {
  SharedHost& host = SharedHost::get();
  host.returnToMainPage();
  EXPECT_TRUE(urlsOpenedBy([&] {
                clickLink("veltrix://app/index.html", "");
                // The navigation is awaited inside the action, so the sentinel is posted from the
                // new page.
                EXPECT_TRUE(waitForPage(host.view(), "/index.html"));
              }).empty());
  host.returnToMainPage();
}

TEST(OpenUrlChannel, AcceptsOnlyAddressesOfTheFourOutsideForms) {
  SharedHost& host = SharedHost::get();
  host.returnToMainPage();
  // Each entry is a JavaScript expression spliced into postMessage. Only the first is a plain
  // outside address; the rest cover other schemes, an empty host, option-like strings, control
  // characters, an over-long address and non-string values.
  const std::vector<std::string> posted = {
      "'https://example.com/a'",     "'javascript:alert(1)'", "'file:///etc/passwd'", "'https://'",
      "'-flag'",                     "'--enable-debugging'",  "'http://\\nx'",        "'https://a\\u0000b.example'",
      "'https://a' + 'x'.repeat(3000)", "42",                  "({url: 'https://example.com/b'})",
  };
  auto opened = urlsOpenedBy([&] {
    for (const auto& value : posted)
      evaluate(host.view(), std::string("window.webkit.messageHandlers.") + kOpenUrlChannel + ".postMessage(" +
                                value + ")",
               kHostScriptWorld);
  });
  // Both order and count matter: exactly one address may come through.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
}

TEST(OpenUrlChannel, IsOutOfReachOfPageScripts) {
  SharedHost& host = SharedHost::get();
  host.returnToMainPage();
  // No world is given, so this runs in the page's own world, where the handler must not be
  // visible.
  EXPECT_EQ(evaluate(host.view(), "typeof window.webkit?.messageHandlers?.openUrl").json, "\"undefined\"");
}

TEST(OpenUrlChannel, RefusesMessagesWhileTheWindowShowsAPageOfAnotherOrigin) {
  SharedHost& host = SharedHost::get();
  host.recorder.urls.clear();
  // The HTML is given directly with a base address of another origin, so nothing is fetched from
  // that address.
  webkit_web_view_load_html(host.view(),
                            "<a id=out href='https://example.com/from-outside' target=_blank>out</a>",
                            "http://127.0.0.1:9/");
  ASSERT_TRUE(waitForPage(host.view(), "127.0.0.1:9/"));
  // Neither the click nor the post is checked for success; only what reaches the recorder matters.
  evaluate(host.view(), "document.getElementById('out').click()");
  evaluate(host.view(), "window.webkit.messageHandlers.openUrl.postMessage('https://example.com/posted')",
           kHostScriptWorld);
  host.returnToMainPage();
  // With an empty action, the sentinel is posted from the main page again, and anything the
  // foreign page caused would sit before it.
  EXPECT_TRUE(urlsOpenedBy([] {}).empty());
}

}  // namespace
}  // namespace veltrix::test
