/*
 * Gives window tests blocking waits on GLib's default main context. spinUntil polls a condition
 * while iterating that loop. evaluate and callAsync start a WebKit script call, then spin until
 * its callback fills a Pending record held on the caller's stack. waitForPage combines the loading
 * flag, an address suffix and document.readyState. SharedHost::get builds one window per process
 * on first use, and returnToMainPage brings that window back between tests.
 */
#include "harness.h"

#include "setup_hook.h"

#include <gtest/gtest.h>

namespace veltrix::test {

// The deadline is in microseconds, so timeoutMs is widened to 64 bits before the multiply. done()
// is checked before the deadline, so a condition that already holds returns true even with a zero
// timeout.
bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
  gint64 deadline = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    // This is one non-blocking iteration. When nothing was dispatched it sleeps 2 ms instead of
    // looping hot.
    g_main_context_iteration(nullptr, FALSE) || (g_usleep(2000), true);
  }
  return true;
}

void spinFor(int ms) {
  gint64 end = g_get_monotonic_time() + gint64{ms} * 1000;
  // Time itself is the condition here. The extra second only keeps spinUntil's own deadline from
  // ending the wait first.
  spinUntil([&] { return g_get_monotonic_time() >= end; }, ms + 1000);
}

namespace {

struct Pending {
  bool done = false;
  ScriptResult result;
  // The matching finish function is stored so that one callback can serve both evaluate and
  // callAsync.
  JSCValue* (*finish)(WebKitWebView*, GAsyncResult*, GError**);
};

void finished(GObject* source, GAsyncResult* asyncResult, gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  GError* error = nullptr;
  JSCValue* value = pending->finish(WEBKIT_WEB_VIEW(source), asyncResult, &error);
  if (value) {
    // undefined has no JSON form, so it is recorded as the bare word. A null from
    // jsc_value_to_json becomes "null".
    gchar* json = jsc_value_is_undefined(value) ? g_strdup("undefined") : jsc_value_to_json(value, 0);
    pending->result = {true, json ? json : "null", ""};
    g_free(json);
    g_object_unref(value);
  } else {
    pending->result = {false, "", error ? error->message : "unknown error"};
    if (error) g_error_free(error);
  }
  // done is set last because wait reads result as soon as done holds.
  pending->done = true;
}

ScriptResult wait(Pending& pending) {
  // The limit is a fixed 60 seconds, independent of any caller's timeout.
  if (!spinUntil([&] { return pending.done; }, 60000)) return {false, "", "timed out"};
  return pending.result;
}

}  // namespace

ScriptResult evaluate(WebKitWebView* view, const std::string& script, const char* world) {
  Pending pending{false, {}, webkit_web_view_evaluate_javascript_finish};
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, world, "veltrix-test://evaluate", nullptr,
                                      finished, &pending);
  return wait(pending);
}

ScriptResult callAsync(WebKitWebView* view, const std::string& body, const char* world) {
  Pending pending{false, {}, webkit_web_view_call_async_javascript_function_finish};
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, world,
                                                 "veltrix-test://call", nullptr, finished, &pending);
  return wait(pending);
}

std::string pageUri(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

bool waitForPage(WebKitWebView* view, const std::string& suffix, int timeoutMs) {
  return spinUntil(
      [&] {
        std::string uri = pageUri(view);
        // The cheap checks come first, so no script runs while a load is in progress or before the
        // address has reached the page.
        if (webkit_web_view_is_loading(view) || !uri.ends_with(suffix)) return false;
        auto state = evaluate(view, "document.readyState");
        // The address is checked again because the evaluation itself spins the loop, and a
        // navigation may start meanwhile. readyState arrives as JSON, hence the quotes in the
        // comparison.
        return state.ok && state.json == "\"complete\"" && pageUri(view).ends_with(suffix);
      },
      timeoutMs);
}

SharedHost& SharedHost::get() {
  // This static is built once, on the first call, and is never deleted, so the window lives until
  // the process ends. ADD_FAILURE records the error without stopping.
  static SharedHost* host = [] {
    std::string error;
    auto context = buildAppContextOnStartupThread(&error);
    if (!context) ADD_FAILURE() << error;
    auto* shared = new SharedHost{*context, {}, nullptr};
    shared->window = MainWindow::create(shared->context, shared->recorder.opener());
    runSetupHook(shared->window.get());
    // Page console lines on the test's output help when a page check fails.
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(shared->view()),
                                                                TRUE);
    return shared;
  }();
  return *host;
}

void SharedHost::returnToMainPage() {
  // If the main page is already shown with no load pending, nothing is done, which avoids a reload
  // that would reset page state.
  if (pageUri(view()).ends_with("/app.html") && !webkit_web_view_is_loading(view())) return;
  webkit_web_view_load_uri(view(), "veltrix://app/app.html");
  // An ASSERT in a void function only returns from this function; the calling test goes on but is
  // marked failed.
  ASSERT_TRUE(waitForPage(view(), "/app.html"));
}

std::string jsString(const std::string& text) {
  std::string out = "\"";
  // Reading each byte as unsigned char makes bytes above 0x7f compare as large values, so UTF-8
  // text passes through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      g_snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace veltrix::test
