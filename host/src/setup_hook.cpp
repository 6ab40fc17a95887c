/*
 * Titles the main window from its context and arms a load-changed handler. On the first finished
 * load, the handler disconnects itself and then evaluates the one-time redirect script.
 */
#include "setup_hook.h"

#include "fatal.h"

namespace veltrix {

namespace {

void redirectOnce(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // The handler disconnects before the script runs. A load started by the redirect therefore finds
  // no handler, and the script runs at most once for this view.
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(redirectOnce), nullptr);
  // Failures are ignored: the hook always succeeds.
  webkit_web_view_evaluate_javascript(view, kOneTimeRedirectScript, -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

}  // namespace

void runSetupHook(MainWindow* window) {
  if (!window || !window->window() || !window->view()) fatalStop("设置主窗口失败", "找不到窗口 main 或其网页视图");
  gtk_window_set_title(window->window(), window->context().window.title);
  g_signal_connect(window->view(), "load-changed", G_CALLBACK(redirectOnce), nullptr);
}

}  // namespace veltrix
