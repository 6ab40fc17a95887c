// Pages, modules and the desktop-mode answers, checked with fetch() from inside the served pages.

#include "harness.h"

#include <gtest/gtest.h>

namespace veltrix::test {
namespace {

// Status, content type and body of fetch(request) on the current page, as one JSON record.
ScriptResult fetchFromPage(WebKitWebView* view, const std::string& requestExpression) {
  return callAsync(view, "const r = await fetch(" + requestExpression +
                             ");\n"
                             "return JSON.stringify({status: r.status, type: r.headers.get('content-type'), "
                             "body: await r.text()});");
}

std::string expectedRecord(int status, std::string_view type, const std::string& body) {
  auto made = evaluate(SharedHost::get().view(), "JSON.stringify({status: " + std::to_string(status) +
                                                     ", type: " + jsString(std::string(type)) +
                                                     ", body: " + jsString(body) + "})");
  return made.json;
}

std::string entryText(const std::string& key) {
  const PageTable& table = *SharedHost::get().context.table;
  const PageEntry* entry = table.find(key);
  return entry ? table.expand(*entry).value_or("") : "<" + key + " is not in the table>";
}

std::string firstModuleKey() {
  for (const auto& entry : SharedHost::get().context.table->entries())
    if (entry.path.starts_with("/assets/") && entry.path.ends_with(".js")) return std::string(entry.path);
  return "/assets/<none>.js";
}

struct ServeCase {
  std::string request;  // a JavaScript expression handed to fetch()
  std::string servedKey;
  std::string type;
};

TEST(PageServing, AnswersEachPathWithItsTableEntryOrTheStartPageWithStatus200) {
  SharedHost& host = SharedHost::get();
  host.returnToMainPage();
  const PageTable& table = *host.context.table;
  // "/offline" shows the extension-less rule on a page the table has (the catalogue page may not exist yet).
  std::string extensionless = table.find("/offline.html") ? "offline" : "app";
  const std::string module = firstModuleKey();
  const std::vector<ServeCase> cases = {
      {"'/" + extensionless + "'", "/" + extensionless + ".html", "text/html"},
      {"'/'", "/index.html", "text/html"},
      {"'" + module + "'", module, "text/javascript"},
      {"'/%61pp.html'", "/app.html", "text/html"},
      {"'/assets/mod-missing-0a1b2c3d.js'", "/index.html", "text/html"},  // unknown script: the start page
      {"'/src/desktop-bridge.js'", "/index.html", "text/html"},
      {"'/version.json?t=' + Date.now()", "/index.html", "text/html"},
      {"location.origin + '/api/auth/me'", "/index.html", "text/html"},  // absolute: not intercepted
      {"new Request('/api/auth/me')", "/index.html", "text/html"},       // a request object: not intercepted
  };
  for (const auto& c : cases) {
    auto got = fetchFromPage(host.view(), c.request);
    ASSERT_TRUE(got.ok) << c.request << ": " << got.error;
    EXPECT_EQ(got.json, expectedRecord(200, c.type, entryText(c.servedKey))) << c.request;
  }
}

struct DesktopCase {
  std::string page;
  std::string body;
};

TEST(DesktopMode, AnswersBareServiceCallsOfEachPageWithItsOfflineNotice) {
  SharedHost& host = SharedHost::get();
  const std::vector<DesktopCase> cases = {
      {"/app.html", R"({"error":"桌面离线模式"})"},
      {"/index.html",
       R"({"error":"桌面离线模式","message":"登录功能需要后端服务支持，请启动后端或使用 Web 版本"})"},
  };
  for (const auto& c : cases) {
    // The redirect has run once already, so the start page stays put when navigated to.
    ASSERT_TRUE(evaluate(host.view(), "location.href = " + jsString(c.page)).ok);
    ASSERT_TRUE(waitForPage(host.view(), c.page)) << pageUri(host.view());
    EXPECT_EQ(evaluate(host.view(), "[typeof window.__DESKTOP_HOST__, window.__IS_DESKTOP__]").json,
              R"(["object",true])")
        << c.page;
    auto got = fetchFromPage(host.view(), "'/api/auth/me'");
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.json, expectedRecord(200, "application/json", c.body)) << c.page;
  }
  host.returnToMainPage();
}

}  // namespace
}  // namespace veltrix::test
