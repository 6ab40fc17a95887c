#pragma once
// Drives the real WebKitGTK window from tests: main-loop waits, script evaluation, a URL recorder.

#include "main_window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrix::test {

// Iterates the main loop until done() holds or timeoutMs pass; returns done().
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 30000);
void spinFor(int ms);

// A script result: the value as JSON (strings included, quoted) or the error message.
struct ScriptResult {
  bool ok = false;
  std::string json;
  std::string error;
};
ScriptResult evaluate(WebKitWebView* view, const std::string& script, const char* world = nullptr);
// Runs body as an async function and waits for the value it resolves to.
ScriptResult callAsync(WebKitWebView* view, const std::string& body, const char* world = nullptr);

// True once the view has finished loading a page whose address ends with suffix.
bool waitForPage(WebKitWebView* view, const std::string& suffix, int timeoutMs = 30000);
std::string pageUri(WebKitWebView* view);

// Replaces the system URL opener and keeps what reaches it.
struct UrlRecorder {
  std::vector<std::string> urls;
  UrlOpener opener() {
    return [this](const std::string& url) { urls.push_back(url); };
  }
};

// One product-configured window shared by the tests of this process, started on the start page.
struct SharedHost {
  static SharedHost& get();
  AppContext context;
  UrlRecorder recorder;
  std::unique_ptr<MainWindow> window;
  WebKitWebView* view() const { return window->view(); }
  // Navigates back to the main page, as the window stands after start-up.
  void returnToMainPage();
};

std::string jsString(const std::string& text);  // a JavaScript string literal

}  // namespace veltrix::test
